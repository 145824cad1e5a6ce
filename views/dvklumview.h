// CDvklumView: the record view behind each tab: one row per record of a list, the Name, ID
// and parameter columns its settings file describes, sorting, in-place editing of names and
// parameters; every change is a command on the document's undo stack. Copy, paste and the
// other commands over the selected cells are its CSelectionCommands'.
#pragma once

#include "views/recordcells.h"
#include "views/recordfinder.h"
#include "views/selectioncommands.h"

#include "reportctrl/reportview.h"

#include "framework/cview.h"

#include "dataset/kindcolumns.h"
#include "dataset/recordlist.h"

#include <QString>

#include <cstdint>
#include <vector>

struct CellEntry;

class CellChangesHint;
class CellMarks;
class CRecordDocument;
struct CCreateContext;

class CDvklumView : public CReportView, public CView {
    Q_OBJECT
public:
    // Shows kind's list of theDataSet, which must be set (the list is not owned, alive as long
    // as the document); reads the kind's settings file in the program's folder now.
    explicit CDvklumView(RecordKind kind);
    ~CDvklumView() override;

    // Makes the view a child of parent with style plus its own report style bits and attaches
    // it to the context's document; id, the child's number in its parent, is not needed here.
    bool Create(quint32 style, QWidget* parent, uint32_t id, CCreateContext* context);

    // The first call defines the columns, and so does the first after another game folder was
    // opened, from that folder's settings file; every call fills the rows.
    void OnInitialUpdate() override;
    // With a CellChangesHint: shows the present values of the changed cells of the view's
    // kind and, when the hint says so, selects them (and comes to the front for the first
    // change). With marksChangedHint: draws every cell anew. Otherwise empties the rows and
    // fills them again from the list, in list order; a cell's text is formatted from its
    // record when the control shows it.
    void OnUpdate(CView* sender, intptr_t hint, QObject* hintObject) override;
    // Ends the cell edit in progress as Enter does; false when its text is refused.
    bool CommitPendingEdit() override;

    // Shows only the records the text finds (CRecordFinder::setText). Reloads apply the
    // filter to the new rows; an edit does not, so an edited row stays until the text changes.
    void setFilterText(const QString& text);
    QString filterText() const { return finder.text(); }
    // Opens the find bar above the grid with the focus in it (Edit > Find).
    void OnEditFind();
    // The marks of the cells that differ from their reference (not owned, alive as long as
    // the view); a record document's own when the view is made on one.
    void setMarks(const CellMarks* marks);
    // Draws every cell anew after the marks changed.
    void redrawMarks();

    // The column layout the user changed (widths, order, hidden columns) is kept in the
    // application's settings for the game folder (columnlayouts.h), never in its settings
    // file. The initial update that defines the columns restores it, and a column whose
    // settings changed since takes them again; resetColumns goes back to the settings file's
    // layout.
    void saveLayout() const;
    void resetColumns();
    RecordKind kind() const { return recordKind; }
    // The caption of kind's tab, in the interface's language: "Weapon".
    static QString kindCaption(RecordKind kind);
    // The records of the view's kind, shown or not.
    uint32_t recordCount() const { return records->count(); }

    // Copy, Paste and the other commands over the selected cells, and their statistics.
    CSelectionCommands& selectionCommands() { return commands; }
    // A column's caption as shown, without its padding.
    QString caption(int column) const;
    // The document's, when it holds records; edits need one.
    CRecordDocument* recordDocument() const;

protected:
    // The status bar tells the filtered count of the tab that is shown.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    int OnBeginEdit(ReportEditInfo& info) override;
    int OnEndEdit(ReportEditInfo& info) override;
    void OnEditRefused(const ReportEditInfo& info) override;

private:
    void defineColumns();
    // The parameter columns as parameterColumns describes them.
    void defineParameterColumns();
    // The layout kept for the game folder now open, which saveLayout keeps it for.
    void restoreLayout();
    void fillRows();
    // Beeps and marks the edit refused, with entry's refusal as the reason.
    void refuse(ReportEditInfo& info, const CellEntry& entry);
    // Tells in the status bar what ruleText says, except for the ID column.
    void tellRule(const ReportEditInfo& info, const CellEntry& entry);
    // Why the edit's text was refused, or without a refusal what the column takes ("Flags
    // takes a hexadecimal number ...", "Rank takes a whole number from 0 to 65535").
    QString ruleText(const ReportEditInfo& info, const CellEntry& entry) const;
    // Beeps and tells why a command over the selected cells changed nothing: in the status
    // bar, or in a message box when it does not fit there.
    void refuseCommand(const QString& reason);
    // An edit or a command went ahead: text, when not empty, takes the status bar; otherwise a
    // refusal there goes.
    void endRefusal(const QString& text = QString());
    void tellStatus(const QString& text);
    bool isHex(RecordCell cell) const;
    void showChanges(const CellChangesHint& hint);

    bool initialized = false;
    const RecordKind recordKind;
    std::vector<ParameterColumn> parameterColumns; // as the kind's settings file has them
    RecordList* records;
    RecordCells cells;
    CRecordFinder finder;
    CSelectionCommands commands;
    QString layoutFolder; // the game folder the columns were defined for
};
