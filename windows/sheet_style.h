#pragma once
// The look shared by the information sheet and its editor: white italic text on dark red.
#include "platform/form_helpers.h"
#include "platform/forms.h"

namespace orvane {

inline constexpr int32_t kFondFiche = 0x00000040;
inline constexpr int32_t kTexteFiche = forms::couleur::Blanc;

inline void Style_fiche(forms::Control& c) {
  c.ForeColor = kTexteFiche;
  c.BackColor = kFondFiche;
  c.FontName = "Times New Roman";
  c.FontSize = 12;
  c.FontItalic = true;
}

}  // namespace orvane
