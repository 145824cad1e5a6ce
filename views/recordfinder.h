// CRecordFinder: which records of its list a record view's grid shows: those the find text or
// the condition on columns lets through, in list order; the find bar above the grid that sets
// the text, and the "N of M records" it tells while a text is set.
#pragma once

#include "dataset/columnset.h"
#include "dataset/rowfilter.h"

#include <QObject>
#include <QString>

class CFindBar;
class CReportView;
class RecordList;

class CRecordFinder : public QObject {
    Q_OBJECT
public:
    // view shows records; neither is owned, both outlive the finder. columns are the
    // parameter columns as texts and conditions name them. The find bar goes at the top of
    // view's layout when first opened.
    CRecordFinder(CReportView& view, const RecordList& records, ColumnSet columns);

    // Takes the text; once started, shows only the records it finds: those whose name holds
    // it (code page 1251 when typed), ignoring case, or whose ID or a shown parameter cell is
    // it; or, for a condition on columns (ColumnCondition), those that pass it. An empty text
    // shows all, and so does a faulty condition, whose fault the bar shows under its line.
    // The sort and the cursor's record are kept.
    void setText(const QString& text);
    const QString& text() const { return text_; }
    // What is wrong with the condition set (UTF-8 decoded); empty for a find text.
    QString fault() const;
    // The grid's columns are defined: texts from now on filter the rows.
    void start() { started_ = true; }
    // The parameter columns of another game's settings: the text is taken again over them.
    void setColumns(ColumnSet columns);
    // Empties the rows and inserts those of the records the filter shows, in list order;
    // the filter is the last text's, so an edited row stays until the text changes.
    void insertMatchingRows();
    // Opens the find bar with the focus in it.
    void open();
    // Tells the count while a text is set and the view is shown; clears it when hidden.
    void showCount();
    void hideCount();

signals:
    // A text for the status bar; empty to clear it.
    void status(const QString& text);

private:
    void close();

    CReportView& view_;
    const RecordList& records_;
    ColumnSet columns_;
    bool started_ = false;
    QString text_;
    RowFilter filter_;
    CFindBar* bar_ = nullptr;
};
