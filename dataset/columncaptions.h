// ColumnCaptions: the captions of the parameter columns, as a game folder's weapon.ini,
// ammo.ini, unit.ini and stuff.ini give them, for messages about cells.
#pragma once

#include "dataset/gamerecord.h"
#include "dataset/recordcell.h"

#include <string>
#include <vector>

class ColumnCaptions {
public:
    // The default captions: "Parameter<p + 1>" for parameter p.
    ColumnCaptions();
    // Reads the captions from the settings files in the program's folder; a file or key that
    // is missing keeps the default. What the files refused or cut is in warnings().
    void readSettings();
    // One line for each refused settings file ("<path>: <reason>") and each cut caption.
    const std::vector<std::string>& warnings() const { return warnings_; }

    // "Name", "ID" or the caption of the parameter cell of kind, in UTF-8.
    const std::string& caption(RecordKind kind, RecordCell cell) const;

private:
    std::vector<std::string> captions_[kindCount]; // indexed by the kind's tag
    std::vector<std::string> warnings_;
};
