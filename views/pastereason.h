// The status bar's text for a paste that planPaste refused: what was refused and where, in
// the grid's terms (rows counted from 1, columns by their captions).
#pragma once

#include "dataset/cellrules.h"

#include <QString>

#include <functional>

// plan is planPaste's answer for block and grid (its problem is not None); captionOf
// gives a cell's column caption as shown. "Nothing pasted: ..." and the reason.
QString pasteRefusal(const PastePlan& plan, const std::vector<CellRow>& block,
                     const PasteGrid& grid, const std::function<QString(RecordCell)>& captionOf);
