#pragma once

// Values an INSERT ... SELECT works out from row to row, in the order the
// engine hands the rows on, where a window over the set would store and
// sort it once more. Every connection has the SQL functions; they count for
// the `RunningValues` alive on the calling thread (none: they give Null):
// - run_number(key, ...): 1, 2, 3... and whether the row's keys may be
//   those of the row before (as IS compares them, text without regard to
//   ASCII case; two values of different kinds count as alike, so that a tie
//   is never missed);
// - run_total(v, counted): the running sum of v, Null counting as 0, and
//   the rows whose `counted` is true;
// - run_sum(v): v itself, adding it to `sum` and its magnitude to `absSum`.
// A v that is no integer (nor Null) is noted in `notInteger`, a sum beyond
// 64 bits in `overflow`. The order of the rows is the statement's: give the
// functions a set that is ordered and not merged into the query around it
// (an ORDERed subquery with a LIMIT, read by a query with a LIMIT).

#include <QtGlobal>
#include <limits>
#include <string>
#include <vector>

namespace bv::db {

class RunningValues {
public:
    RunningValues();
    ~RunningValues();
    RunningValues(const RunningValues&) = delete;
    RunningValues& operator=(const RunningValues&) = delete;

    qint64 rows = 0;
    bool mayTie = false;
    qint64 total = 0;
    qint64 lowestTotal = std::numeric_limits<qint64>::max();
    qint64 highestTotal = std::numeric_limits<qint64>::min();
    qint64 counted = 0;
    qint64 sum = 0;
    qint64 absSum = 0;
    bool notInteger = false;
    bool overflow = false;

    // The previous row's keys, for run_number.
    struct Key {
        int kind = 0;  // SQLite's type code
        qint64 integer = 0;
        double real = 0;
        std::string bytes;
    };
    std::vector<Key> keys;

private:
    RunningValues* outer_;
};

}  // namespace bv::db
