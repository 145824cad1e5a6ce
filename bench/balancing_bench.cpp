// The balancing tools below the widgets over 400,000 weapons: an expression into a whole
// column, a column condition over every record and the statistics of a whole column.
#include "dataset/calculatecells.h"
#include "dataset/columncondition.h"
#include "dataset/recordfactory.h"
#include "dataset/recordlist.h"
#include "dataset/selectionstatistics.h"

#include <benchmark/benchmark.h>

namespace {

constexpr uint32_t records = 400000;

// The data depends only on the record's index, so runs can be compared with each other.
struct Weapons {
    Weapons()
    {
        columns.kind = RecordKind::Weapon;
        for (int32_t p = 0; p < parameterCount(RecordKind::Weapon); ++p)
            columns.captions.push_back("Parameter" + std::to_string(p + 1));
        columns.captions[0] = "Damage";
        columns.captions[1] = "Range";
        for (uint32_t i = 0; i < records; ++i) {
            GameRecord* r = createRecord(RecordKind::Weapon);
            r->id = 1 + i;
            r->name.assign(i % 7 == 0 ? "Sniper rifle" : "Pistol");
            // A multiplicative hash that wraps at 32 bits, shifted by the parameter's number,
            // spreads values over 0 to 99,999. For record 1, parameter 0 is 2654435761 % 100000 =
            // 35761 and parameter 1, shifted by one bit, is 17880.
            for (int p = 0; p < r->parameterCount(); ++p)
                r->setParameter(p, ((i * 2654435761u) >> (p % 24)) % 100000);
            list.add(r);
        }
    }

    ColumnSet columns;
    RecordList list;
};

// Built on the first call and then shared. Each benchmark calls this before its timed loop, so
// building the records is not measured.
Weapons& weapons()
{
    static Weapons w;
    return w;
}

void BM_ExpressionIntoAColumn(benchmark::State& state)
{
    Weapons& w = weapons();
    std::vector<CellPlace> places;
    for (uint32_t i = 0; i < records; ++i)
        places.push_back({i, 0});
    CellExpression expression;
    // After SkipWithError() the timed loop runs no rounds, so no return is needed.
    if (!expression.compile("round(x * 1.1) + [Range] / 10 - Range / 10", w.columns))
        state.SkipWithError(expression.reason().c_str());
    size_t changes = 0;
    for (auto _ : state)
        changes = calculateCells(expression, w.columns, w.list, places, false).changes.size();
    // Each round overwrites the figure, so this is the count of one round and not a sum.
    state.counters["changes"] = double(changes);
}

void BM_ConditionOverEveryRecord(benchmark::State& state)
{
    Weapons& w = weapons();
    ColumnCondition condition;
    condition.read("Damage > 50000 and Name ~ sniper or Range <= 50", w.columns);
    uint32_t shown = 0;
    for (auto _ : state) {
        // Starts again each round, so the counter tells the matches of a single pass.
        shown = 0;
        for (uint32_t i = 0; i < records; ++i)
            shown += condition.matches(*w.list.item(i));
    }
    state.counters["shown"] = shown;
}

void BM_StatisticsOfAColumn(benchmark::State& state)
{
    Weapons& w = weapons();
    std::string text;
    for (auto _ : state) {
        // A new object each round, or the values of earlier rounds would be counted in.
        SelectionStatistics statistics;
        for (uint32_t i = 0; i < records; ++i)
            statistics.add(w.list.item(i)->getParameter(0), false);
        text = statistics.text();
    }
    // Nothing else reads the text; without this the compiler could drop the work that makes it.
    benchmark::DoNotOptimize(text);
}

BENCHMARK(BM_ExpressionIntoAColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConditionOverEveryRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsOfAColumn)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
