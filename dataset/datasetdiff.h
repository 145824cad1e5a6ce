// compareDataSets: the shown cells in which two data sets differ, record by record.
#pragma once

#include "dataset/cellchange.h"

#include <vector>

class DataSet;

// The cells (name, ID, parameters) in which the records of b differ from those of a at the same
// position of the same kind, as changes of a's records (before as a holds it, after as b shows
// it), kind by kind in the order Weapon, Ammo, Unit, Stuff; records beyond the shorter list are
// not compared.
std::vector<CellChange> compareDataSets(DataSet& a, DataSet& b);
