#pragma once
// What every window's design uses: twips and pixels, the named colours, and the wiring of its
// handlers. Each window keeps the running program in a public member `prog`.
#include <cstdint>
#include <functional>

namespace orvane::forms {

// Screen twips per pixel: design positions come in twips, the forms model works in pixels.
inline constexpr int kTwipsParPixel = 15;
constexpr int Px(int twips) { return twips / kTwipsParPixel; }
constexpr int Twips(int pixels) { return pixels * kTwipsParPixel; }

// Colours in the notation of the windows' texts, &HBBGGRR; a system colour is its index with the
// high bit set.
namespace couleur {
inline constexpr int32_t Noir = 0x000000;
inline constexpr int32_t Blanc = 0xFFFFFF;
inline constexpr int32_t Rouge = 0x0000FF;
inline constexpr int32_t Vert = 0x00FF00;
inline constexpr int32_t Bleu = 0xFF0000;
inline constexpr int32_t Jaune = 0x00FFFF;
constexpr int32_t Système(int index) { return static_cast<int32_t>(0x80000000u + static_cast<uint32_t>(index)); }
inline constexpr int32_t FaceBouton = Système(0x0F);
}  // namespace couleur

// The event of a control, or of a control array with the element's index, runs the form's member.
template <class Evènement, class F>
void Relier(Evènement& évènement, F& forme, void (F::*gestionnaire)()) {
  évènement = [&forme, gestionnaire] { (forme.*gestionnaire)(); };
}
template <class F>
void Relier(std::function<void(int16_t)>& évènement, F& forme, void (F::*gestionnaire)(int16_t)) {
  évènement = [&forme, gestionnaire](int16_t i) { (forme.*gestionnaire)(i); };
}

}  // namespace orvane::forms
