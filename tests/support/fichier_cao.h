#pragma once
// Saved games built byte by byte from their record layout, without the game's own codec, and the
// same content as the codec sees it.
#include <string>
#include <string_view>

#include "support/fichier_sco.h"
#include "platform/text.h"
#include "play/saved_game.h"

namespace orvane::test {

// A saved game with a value in every item that tells the items apart.
inline ContenuPartie PartieExemple(int16_t etape, bool temporaire = false) {
  ContenuPartie p;
  p.version = std::string(kVersionJeu);
  p.langue = 1;
  p.fichierParamétrage = temporaire ? kParamétrageTemporaire : "/maison/jeux/Côtes.SCO";
  if (temporaire) {
    p.ordre = {0, 3, 1, 4, 2};
    p.scores = {{"Zoé", 900000, 1}, {"Anaïs", 800000, 1}, {"Léo", 5, 4}};
  }
  p.etape = etape;
  p.joueur = "Gaëlle";
  p.niveau = 3;
  p.apprentissage = false;
  p.score = 987654;
  p.horsJeu.assign(static_cast<std::size_t>(Nombre_états(etape)) + 1, false);
  for (std::size_t k = 3; k < p.horsJeu.size(); k += 7) p.horsJeu[k] = true;
  for (int i = 1; i <= kNbProvinces; ++i)
    for (int s = 0; s <= 4; ++s) {
      p.pointsProvinces[i][s] = i * 1000 + s;
      p.trouvéesProvinces[i][s] = (i + s) % 3 == 0;
    }
  for (int r = 1; r <= kNbRégions; ++r) {
    p.pointsRégions[r] = 70000 + r;
    p.trouvéesRégions[r] = r % 2 == 0;
  }
  for (int t = 1; t <= kNbVilles; ++t) {
    p.pointsVilles[t] = 300000 + t;
    p.trouvéesVilles[t] = t % 5 == 0;
  }
  return p;
}

inline std::string Octets32(int32_t v) {
  std::string o;
  for (int k = 0; k < 4; ++k) o += static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
  return o;
}
inline std::string Octets16(int16_t v) {
  return {static_cast<char>(static_cast<uint16_t>(v) & 0xFF), static_cast<char>(static_cast<uint16_t>(v) >> 8)};
}

// The file of a saved game, laid out record by record as the format says.
inline std::string OctetsCao(const ContenuPartie& p) {
  OctetsSco f;
  f.Texte(texte::VersCp1252(p.version)).Entier16(p.langue).Texte(texte::VersCp1252(p.fichierParamétrage));
  if (p.fichierParamétrage == kParamétrageTemporaire) {
    for (int k = 1; k <= 4; ++k) f.Entier16(p.ordre[k]);
    f.Entier16(static_cast<int16_t>(p.scores.size()));
    for (const auto& s : p.scores) f.Score(texte::VersCp1252(s.Nom), s.Points, s.NiveauScore);
  }
  f.Entier16(p.etape).Texte(texte::VersCp1252(p.joueur)).Entier16(p.niveau).Entier16(p.apprentissage ? -1 : 0);
  f.Brut(Octets32(p.score));
  for (std::size_t k = 1; k < p.horsJeu.size(); ++k)
    f.Brut(Octets16(static_cast<int16_t>(k)) + Octets16(p.horsJeu[k] ? -1 : 0));
  for (int i = 1; i <= kNbProvinces; ++i)
    for (int s = 0; s <= 4; ++s) f.Brut(Octets32(p.pointsProvinces[i][s])).Entier16(p.trouvéesProvinces[i][s] ? -1 : 0);
  for (int r = 1; r <= kNbRégions; ++r) f.Brut(Octets32(p.pointsRégions[r])).Entier16(p.trouvéesRégions[r] ? -1 : 0);
  for (int t = 1; t <= kNbVilles; ++t) f.Brut(Octets32(p.pointsVilles[t])).Entier16(p.trouvéesVilles[t] ? -1 : 0);
  return f;
}

}  // namespace orvane::test
