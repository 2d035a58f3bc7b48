// The variable of a typed formula: which letters t stand for the time and
// the text that takes their place, before the formula goes to the evaluator.
//
//   SubstituteVariable(formula, t)   the formula with every variable t
//                                    written as ' ' + the digits of t
//
// The rule.  The line is read as runs of letters (A-Z, a-z); everything
// else separates runs and is copied as it stands.  Each run is cut into
// pieces: the names the evaluator knows, matched without regard to case --
//   the 29 functions (ARCSINH ... ABS, NOT), the words AND, OR and MOD, the
//   constant PI, and TODAY when "@" stands right before it (@TODAY) --
// and single letters.  A single t or T is the variable; any other single
// letter is left over.  Of all cuts, the one with the fewest letters left
// over is taken; among equally good cuts, the one that takes the longest
// name at the earliest letter.  Names and left-over letters are copied
// unchanged; each variable becomes ' ' + the digits of t.  At t = 5:
//   'tan(t)'  -> 'tan( 5)'       'not t'    -> 'not  5'
//   'cost'    -> 'cos 5'         'T*@TODAY' -> ' 5*@TODAY'
//   'tAND1'   -> ' 5AND1'  (t AND 1 leaves nothing over; TAN D leaves D)
//   '2t'      -> '2 5'           'atn(t)'   -> 'atn( 5)'
//   'tt'      -> ' 5 5'  (two variables, as every t outside a name is one;
//                         the evaluator drops the blanks and reads 55, just
//                         as it reads '2t' as 25: the language has no
//                         implied product)
//   'today'   -> ' 5oday'  (TODAY is a name only after "@")
//   'sqrt(t)' -> 'sqr 5( 5)'  (the function is SQR; the t after it is free)
// Text between double quotes is treated like the rest.
#pragma once

#include <string>
#include <string_view>

namespace quindle {

std::string SubstituteVariable(std::string_view formula, int t);

}  // namespace quindle
