// The one change command on a document without widgets: pushed, undone and redone on the
// document's stack, the records hold exactly what they held before, the marks follow, and the
// views hear of each change through the document whether or not one shows the kind.
#include "views/changecellscommand.h"
#include "views/recorddocument.h"

#include "framework/cview.h"

#include "dataset/cellmarks.h"
#include "dataset/dataset.h"
#include "dataset/recordfactory.h"
#include "dataset/weaponrecord.h"

#include <QTest>

#include <string>
#include <vector>

namespace {
class RecordsOnly : public CRecordDocument {
public:
    DataSet& dataSet() override { return data; }
    CellMarks& marks() override { return cellMarks; }

    DataSet data;
    CellMarks cellMarks;
};

// A view that notes what it is told: the kinds of the changes and whether to select them.
class Listener : public CView {
public:
    void OnUpdate(CView*, intptr_t hint, QObject* hintObject) override
    {
        QCOMPARE(hint, intptr_t(cellsChangedHint));
        const auto& changes = static_cast<const CellChangesHint*>(hintObject)->changes;
        told.push_back({changes.size(), static_cast<const CellChangesHint*>(hintObject)->select});
    }
    std::vector<std::pair<std::size_t, bool>> told;
};

std::string heldName(const GameRecord& r)
{
    return std::string(r.name.text(), r.name.storedLength());
}
}

class TestChangeCells : public QObject {
    Q_OBJECT
private slots:
    void undoAndRedoGiveBackTheHeldBytes();
};

void TestChangeCells::undoAndRedoGiveBackTheHeldBytes()
{
    RecordsOnly document;
    auto* gun = static_cast<WeaponRecord*>(createRecord(RecordKind::Weapon));
    const unsigned char name[] = {'G', 'u', 'n', 0, 'o', 'l', 'd'};
    gun->name.load(name, sizeof name, nullptr);
    gun->leading[2] = 0x80000003;
    document.data.weapons.add(gun);
    GameRecord* tank = createRecord(RecordKind::Unit);
    document.data.units.add(tank);
    Listener listener;
    document.AddView(&listener);

    const std::string gunName = heldName(*gun);
    document.undoStack().push(new ChangeCellsCommand(
        document, QStringLiteral("Import"),
        {nameChange(RecordKind::Weapon, 0, *gun, "Rifle"), parameterChange(RecordKind::Weapon, 0, *gun, 2, 10),
         parameterChange(RecordKind::Unit, 0, *tank, 0, 5)}));
    QCOMPARE(QByteArray(gun->name.text()), QByteArray("Rifle"));
    QCOMPARE(gun->getParameter(2), 10u);
    QCOMPARE(tank->getParameter(0), 5u);
    QVERIFY(document.IsModified());
    QVERIFY(document.cellMarks.marked(*gun, RecordCell::name()));
    QVERIFY(document.cellMarks.marked(*tank, RecordCell::parameter(0)));

    document.undoStack().undo();
    QCOMPARE(heldName(*gun), gunName);
    QCOMPARE(gun->heldParameter(2), 0x80000003u);
    QCOMPARE(tank->getParameter(0), 0u);
    QVERIFY(!document.IsModified());
    QVERIFY(!document.cellMarks.marked(*gun, RecordCell::name()));
    QVERIFY(!document.cellMarks.marked(*tank, RecordCell::parameter(0)));

    document.undoStack().redo();
    QCOMPARE(QByteArray(gun->name.text()), QByteArray("Rifle"));
    QCOMPARE(gun->heldParameter(2), 5u);
    // Told once for each step, of all three changes; only a push leaves the selection alone.
    const std::vector<std::pair<std::size_t, bool>> told = {{3, false}, {3, true}, {3, true}};
    QVERIFY(listener.told == told);
    document.RemoveView(&listener);
}

QTEST_GUILESS_MAIN(TestChangeCells)
#include "test_changecells.moc"
