#pragma once

// The SQL function plain_values(kind, v, kind, v, ...) of every connection:
// 1 when each v is of its kind, else 0, in one call for a row's checks
// (an INSERT ... SELECT that takes only the rows a loop in code would write
// as they are). A Null is of every kind. The kinds:
// - 0: a text;
// - n > 0: a text of at most n UTF-16 units, counted as "at most n bytes,
//   or at most n/2 characters by length()" (a longer one is not plain);
// - kPlainInteger32: an integer of 32 bits;
// - kPlainWholeSingle: a number that is whole and within ±2^24, which
//   single precision keeps as it is;
// - kPlainSerial: the empty text, or an integer other than the lowest.
//
// And plain_serial(v, size), for a v of kind kPlainSerial: a serial as the
// listings keep it, the empty text for Null, '' or 0, else the digits of
// |v|, at least four, cut to `size` when size > 0; Null for any other v.
// One call where printf, abs and substr took a fifth of a listing's copy.

namespace bv::db {

inline constexpr int kPlainInteger32 = -1;
inline constexpr int kPlainWholeSingle = -2;
inline constexpr int kPlainSerial = -3;

}  // namespace bv::db
