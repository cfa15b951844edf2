#pragma once
// The host console as a test reads it: its answer lines, its buttons and its round indicator.
#include "host/uHostModeNew.h"

#include <array>

namespace hosttest {

inline TfHostModeNew& C() { return *fHostModeNew; }

inline std::array<TLabel*, 5> Marks() {
  return {C().lblAnswer1Mark, C().lblAnswer2Mark, C().lblAnswer3Mark, C().lblAnswer4Mark, C().lblAnswer5Mark};
}
inline std::array<TLabel*, 5> AnswerTexts() {
  return {C().lblAnswer1, C().lblAnswer2, C().lblAnswer3, C().lblAnswer4, C().lblAnswer5};
}
inline std::array<TButton*, 5> SelectButtons() {
  return {C().btnSelectPlayerOne, C().btnSelectPlayerTwo, C().btnSelectPlayerThree, C().btnSelectPlayerFour,
          C().btnSelectPlayerFive};
}
inline std::array<TPanel*, 5> RoundPanels() {
  return {C().pnlRoundOne, C().pnlRoundTwo, C().pnlRoundThree, C().pnlRoundFour, C().pnlFinalRound};
}

// The round the indicator highlights: 1 to 5, 0 for none, -1 for more than one.
inline int HighlightedRound() {
  int found = 0;
  for (int r = 0; r < 5; ++r)
    if (RoundPanels()[size_t(r)]->Color() == clMenuHighlight) found = found ? -1 : r + 1;
  return found;
}

inline bool AnySelectEnabled() {
  for (TButton* b : SelectButtons())
    if (b->Enabled()) return true;
  return false;
}

inline QString Hint() { return C().sbHostHints->SimpleText(); }

}  // namespace hosttest
