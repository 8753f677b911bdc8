#include "startup/geography.h"

#include <cmath>
#include <memory>

#include "platform/text.h"
#include "state/programme.h"
#include "state/string_table.h"

namespace orvane {
namespace {

constexpr int kLargeurCarte = 602;
constexpr int kHauteurCarte = 662;

// Reads the rows of one table. A missing row, an empty name or a number outside the table it
// points into (or off the map) reads as 0 and is named in the first error, so that no later user
// of the tables indexes out of them.
class LecteurLignes {
 public:
  LecteurLignes(const TableChaînes& t, std::string* erreur) : t_(t), erreur_(erreur) {}

  void Ligne(int id) {
    id_ = id;
    ligne_ = &t_.Texte(id);
    if (!t_.Contient(id)) Refuser("absente");
  }
  std::string Nom() {
    std::string nom = Extraire_champ(*ligne_, 1);
    if (nom.empty() && t_.Contient(id_)) Refuser("sans nom");
    return nom;
  }
  // The leading number of field champ, which must lie within min..max; moins is taken off after.
  int16_t Nombre(int16_t champ, int min, int max, double moins = 0) {
    const double v = texte::Val(Extraire_champ(*ligne_, champ));
    const double r = std::nearbyint(v);
    if (!(r >= min && r <= max)) {
      Refuser("champ " + std::to_string(champ) + " hors limites");
      return 0;
    }
    return texte::EntierCourt(v - moins);
  }
  int16_t X(int16_t champ, double moins = 0) { return Nombre(champ, 0, kLargeurCarte - 1, moins); }
  int16_t Y(int16_t champ, double moins = 0) { return Nombre(champ, 0, kHauteurCarte - 1, moins); }
  // Everything of the country lies on map picture 0.
  int16_t Carte(int16_t champ) { return Nombre(champ, 0, 0); }

 private:
  void Refuser(const std::string& raison) {
    if (erreur_ && erreur_->empty()) *erreur_ = "ligne " + std::to_string(id_) + " " + raison;
  }
  const TableChaînes& t_;
  std::string* erreur_;
  int id_ = 0;
  const std::string* ligne_ = nullptr;
};

void Lire_provinces(const TableChaînes& t, TablesGéographie& g, std::string* erreur) {
  LecteurLignes l(t, erreur);
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    l.Ligne(2000 + i);
    DonnéesProvince& p = g.Provinces[static_cast<std::size_t>(i)];
    p.Nom = l.Nom();
    p.NuméroCarte = l.Carte(2);
    p.X = l.X(3);
    p.Y = l.Y(4);
    // Region 0 holds the provinces of no region.
    p.NuméroRégion = l.Nombre(5, 0, kNbRégions);
  }
}

void Lire_capitales(const TableChaînes& t, TablesGéographie& g, std::string* erreur) {
  LecteurLignes l(t, erreur);
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    l.Ligne(4000 + i);
    DonnéesVille& v = g.Villes[static_cast<std::size_t>(i)];
    v.Nom = l.Nom();
    // The marker's top-left corner, so that the 7 x 8 marker covers the town's point.
    v.X = l.X(2, 4);
    v.Y = l.Y(3, 4);
    v.Capitale = true;
    v.NuméroProvince = i;
  }
}

void Lire_régions(const TableChaînes& t, TablesGéographie& g, std::string* erreur) {
  LecteurLignes l(t, erreur);
  for (int16_t r = 1; r <= kNbRégions; ++r) {
    l.Ligne(5000 + r);
    DonnéesRégion& rg = g.Régions[static_cast<std::size_t>(r)];
    rg.Nom = l.Nom();
    rg.NuméroCarte = static_cast<uint8_t>(l.Carte(2));
    rg.X = l.X(3);
    rg.Y = l.Y(4);
  }
}

void Lire_autres_villes(const TableChaînes& t, TablesGéographie& g, std::string* erreur) {
  LecteurLignes l(t, erreur);
  for (int16_t n = kNbProvinces + 1; n <= kNbVilles; ++n) {
    l.Ligne(7100 + (n - kNbProvinces));
    DonnéesVille& v = g.Villes[static_cast<std::size_t>(n)];
    v.Nom = l.Nom();
    v.NuméroProvince = l.Nombre(2, 1, kNbProvinces);
    v.X = l.X(3, 4);
    v.Y = l.Y(4, 4);
    v.Capitale = false;
  }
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

void Charger_provinces(Programme& prog) { Lire_provinces(prog.chaînes, prog.communs, nullptr); }
void Charger_capitales(Programme& prog) { Lire_capitales(prog.chaînes, prog.communs, nullptr); }
void Charger_régions(Programme& prog) { Lire_régions(prog.chaînes, prog.communs, nullptr); }
void Charger_autres_villes(Programme& prog) { Lire_autres_villes(prog.chaînes, prog.communs, nullptr); }

std::string Vérifier_géographie(const TableChaînes& t) {
  std::string erreur;
  const auto g = std::make_unique<TablesGéographie>();
  Lire_régions(t, *g, &erreur);
  Lire_provinces(t, *g, &erreur);
  Lire_capitales(t, *g, &erreur);
  Lire_autres_villes(t, *g, &erreur);
  return erreur;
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
