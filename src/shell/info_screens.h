// The instructions and the author's note: a page of text each, closed by any
// key.
#pragma once

namespace quindle {

void ShowInstructions();
void ShowAuthorNote();

}  // namespace quindle
