#include "startup/geography.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "state/programme.h"

namespace orvane {
namespace {

// A number of a row: its leading number, less what the caller takes off, as a 16-bit integer.
int16_t Nombre(const std::string& ligne, int16_t champ, double moins = 0) {
  return texte::EntierCourt(texte::Val(Extraire_champ(ligne, champ)) - moins);
}

uint8_t Octet(const std::string& ligne, int16_t champ) {
  const double r = std::nearbyint(texte::Val(Extraire_champ(ligne, champ)));
  return static_cast<uint8_t>(std::clamp(r, 0.0, 255.0));
}

}  // namespace

std::string Extraire_champ(const std::string& texte, int16_t n) {
  // "#" is one byte in UTF-8 and never part of another character, so byte positions find the same
  // fields as character positions would.
  int compte = 1;
  std::size_t pos = 0;  // 1-based position of the last separator found, 0 for none
  std::size_t début = 0;
  while (compte <= n) {
    début = pos + 1;
    const std::size_t trouvé = début - 1 < texte.size() ? texte.find('#', début - 1) : std::string::npos;
    pos = trouvé == std::string::npos ? 0 : trouvé + 1;
    if (pos == 0) break;
    ++compte;
  }
  if (pos != 0) return texte.substr(début - 1, pos - début);
  if (compte == n) return début - 1 < texte.size() ? texte.substr(début - 1) : std::string();
  return std::string();
}

void Charger_provinces(Programme& prog) {
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    const std::string& ligne = prog.chaînes.Texte(2000 + i);
    DonnéesProvince& p = prog.communs.Provinces[static_cast<std::size_t>(i)];
    p.Nom = Extraire_champ(ligne, 1);
    p.NuméroCarte = Nombre(ligne, 2);
    p.X = Nombre(ligne, 3);
    p.Y = Nombre(ligne, 4);
    p.NuméroRégion = Nombre(ligne, 5);
  }
}

void Charger_capitales(Programme& prog) {
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    const std::string& ligne = prog.chaînes.Texte(4000 + i);
    DonnéesVille& v = prog.communs.Villes[static_cast<std::size_t>(i)];
    v.Nom = Extraire_champ(ligne, 1);
    // The marker's top-left corner, so that the 7 x 8 marker covers the town's point.
    v.X = Nombre(ligne, 2, 4);
    v.Y = Nombre(ligne, 3, 4);
    v.Capitale = true;
    v.NuméroProvince = i;
  }
}

void Charger_régions(Programme& prog) {
  for (int16_t r = 1; r <= kNbRégions; ++r) {
    const std::string& ligne = prog.chaînes.Texte(5000 + r);
    DonnéesRégion& g = prog.communs.Régions[static_cast<std::size_t>(r)];
    g.Nom = Extraire_champ(ligne, 1);
    g.NuméroCarte = Octet(ligne, 2);
    g.X = Nombre(ligne, 3);
    g.Y = Nombre(ligne, 4);
  }
}

void Charger_autres_villes(Programme& prog) {
  for (int16_t t = kNbProvinces + 1; t <= kNbVilles; ++t) {
    const std::string& ligne = prog.chaînes.Texte(7100 + (t - kNbProvinces));
    DonnéesVille& v = prog.communs.Villes[static_cast<std::size_t>(t)];
    v.Nom = Extraire_champ(ligne, 1);
    v.NuméroProvince = Nombre(ligne, 2);
    v.X = Nombre(ligne, 3, 4);
    v.Y = Nombre(ligne, 4, 4);
    v.Capitale = false;
  }
}

std::string Nom_capitale(const Programme& prog, int16_t province) {
  for (int t = 1; t <= kNbVilles; ++t) {
    const DonnéesVille& v = prog.communs.Villes[static_cast<std::size_t>(t)];
    if (v.NuméroProvince == province && v.Capitale) return v.Nom;
  }
  return std::string();
}

std::string Nom_ville(const Programme& prog, int16_t province, int16_t k) {
  int n = 0;
  for (int t = 1; t <= kNbVilles; ++t) {
    const DonnéesVille& v = prog.communs.Villes[static_cast<std::size_t>(t)];
    if (v.NuméroProvince == province && ++n == k) return v.Nom;
  }
  return std::string();
}

int16_t Nombre_villes(const Programme& prog, int16_t province) {
  int16_t n = 0;
  for (int t = 1; t <= kNbVilles; ++t)
    if (prog.communs.Villes[static_cast<std::size_t>(t)].NuméroProvince == province) ++n;
  return n;
}

}  // namespace orvane
