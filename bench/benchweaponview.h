// BenchWeaponView: a data set of generated weapons, made theDataSet, and a shown Weapon view of
// it on the offscreen platform, for the benchmarks of the record views.
#pragma once

#include "views/kindviews.h"

#include "dataset/dataset.h"
#include "dataset/recordfactory.h"

#include <QApplication>

#include <memory>

struct BenchWeaponView {
    // records weapons with ids from 1, named "<prefix(i)> <i>", with spread parameter values.
    template <class Prefix>
    BenchWeaponView(uint32_t records, Prefix prefix)
    {
        for (uint32_t i = 0; i < records; ++i) {
            GameRecord* r = createRecord(RecordKind::Weapon);
            r->id = 1 + i;
            format(r->name, "%s %u", prefix(i), i);
            for (int p = 0; p < r->parameterCount(); ++p)
                r->setParameter(p, (i * 2654435761u) >> (p % 24));
            set.weapons.add(r);
        }
        theDataSet = &set;
        view = std::make_unique<CWeaponView>();
        view->Create(0, nullptr, 0, nullptr);
        view->resize(1000, 700);
        view->OnInitialUpdate();
        view->show();
        QApplication::processEvents();
    }
    BenchWeaponView(const BenchWeaponView&) = delete;
    BenchWeaponView& operator=(const BenchWeaponView&) = delete;
    // The view goes before the records it shows.
    ~BenchWeaponView()
    {
        view.reset();
        theDataSet = nullptr;
    }

    DataSet set;
    std::unique_ptr<CWeaponView> view;
};
