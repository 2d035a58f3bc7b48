// The operator steps of an evaluation, from binding most tightly to least.
//
//   ApplyPowers        ^             left to right
//   ApplyProducts      * / \ MOD     one level, left to right
//   ApplySums          + -           one level, left to right
//   ApplyRelations     = > <         numbers, or strings in double quotes
//   ApplyLogic         AND, then OR  on operands rounded to 32-bit integers
//
// Each step rewrites the leftmost operation of its kind until none is left.
// kFinished means a rewrite left nothing but its own result, so the
// evaluation ends with the text read as a number.
#pragma once

#include "formula/work_text.h"

namespace quindle {

enum class StepResult { kDone, kFinished, kFailed };

StepResult ApplyPowers(WorkText& text);
StepResult ApplyProducts(WorkText& text);
StepResult ApplySums(WorkText& text);
StepResult ApplyRelations(WorkText& text);
StepResult ApplyLogic(WorkText& text);  // never finishes early

}  // namespace quindle
