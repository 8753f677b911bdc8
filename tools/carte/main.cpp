// orvane_generer_carte <resources-folder>: builds the country of L'Orvane from a fixed seed and
// writes the map, the province and region pictures, the geography rows of the string table and
// the hit-test table. Running it again gives the same files.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>

#include "carte/dessin.h"
#include "carte/noms.h"
#include "carte/provinces.h"
#include "carte/table_points.h"
#include "carte/terre.h"
#include "carte/verification.h"
#include "carte/villes.h"
#include "platform/files.h"

using namespace orvane::carte;
using orvane::outils::Suite;

namespace {

constexpr uint64_t kGraine = 0x4F7276616E65ULL;  // "Orvane"
constexpr int kVillesMarquées = 11;  // other-town rows whose province number is followed by "o"

int Échouer(const std::string& raison) {
  std::fprintf(stderr, "orvane_generer_carte : %s\n", raison.c_str());
  return 1;
}

// Numbers provinces and regions in the alphabetical order of their names, as departments are.
void Numéroter(Pays& pays) {
  const int n = static_cast<int>(pays.provinces.size());
  std::vector<int> ordre(n);
  std::iota(ordre.begin(), ordre.end(), 0);
  std::sort(ordre.begin(), ordre.end(), [&](int a, int b) {
    return CléTri(pays.provinces[a].nom) < CléTri(pays.provinces[b].nom);
  });
  std::vector<int> nouveau(n);
  for (int k = 0; k < n; ++k) nouveau[ordre[k]] = k;
  std::vector<Province> provinces(n);
  for (int k = 0; k < n; ++k) provinces[k] = pays.provinces[ordre[k]];
  for (Province& p : provinces)
    for (int& v : p.voisines) v = nouveau[v];
  pays.provinces = std::move(provinces);
  for (auto& v : pays.province.v)
    if (v >= 0) v = static_cast<int16_t>(nouveau[v]);

  const int nr = static_cast<int>(pays.régions.size());
  std::vector<int> ordreR(nr);
  std::iota(ordreR.begin(), ordreR.end(), 0);
  std::sort(ordreR.begin(), ordreR.end(), [&](int a, int b) {
    return CléTri(pays.régions[a].nom) < CléTri(pays.régions[b].nom);
  });
  std::vector<int> nouveauR(nr);
  for (int k = 0; k < nr; ++k) nouveauR[ordreR[k]] = k;
  std::vector<Région> régions(nr);
  for (int k = 0; k < nr; ++k) régions[k] = pays.régions[ordreR[k]];
  pays.régions = std::move(régions);
  for (Province& p : pays.provinces) p.région = nouveauR[p.région];
  for (Région& r : pays.régions) {
    r.provinces.clear();
  }
  for (int i = 0; i < n; ++i) pays.régions[pays.provinces[i].région].provinces.push_back(i);
}

std::string Géographie(const Pays& pays, const std::vector<char>& marquées) {
  std::string s =
      "# Géographie de L'Orvane : provinces, capitales, régions, autres villes.\n"
      "# Écrit par orvane_generer_carte (tools/carte) ; ne pas modifier à la main.\n";
  auto ligne = [&](int id, const std::string& texte) {
    s += std::to_string(id) + "\t" + texte + "\n";
  };
  const int n = static_cast<int>(pays.provinces.size());
  for (int i = 0; i < n; ++i) {
    const Province& p = pays.provinces[i];
    ligne(2001 + i, p.nom + "#0#" + std::to_string(p.boîte.x0) + "#" +
                        std::to_string(p.boîte.y0) + "#" + std::to_string(p.région + 1));
  }
  for (int i = 0; i < n; ++i) {
    const Ville& v = pays.provinces[i].villes[0];
    ligne(4001 + i, v.nom + "#" + std::to_string(v.x) + "#" + std::to_string(v.y));
  }
  for (std::size_t r = 0; r < pays.régions.size(); ++r) {
    const Région& rg = pays.régions[r];
    ligne(5001 + static_cast<int>(r),
          rg.nom + "#0#" + std::to_string(rg.boîte.x0) + "#" + std::to_string(rg.boîte.y0));
  }
  for (int i = 0; i < n; ++i)
    for (int k = 1; k <= 2; ++k) {
      const int t = 111 + 2 * i + (k - 1);
      const Ville& v = pays.provinces[i].villes[k];
      ligne(7100 + (t - 110), v.nom + "#" + std::to_string(i + 1) + (marquées[t - 111] ? "o" : "") +
                                  "#" + std::to_string(v.x) + "#" + std::to_string(v.y));
    }
  return s;
}

bool Enregistrer(const QImage& im, const std::string& chemin) {
  return im.save(QString::fromStdString(chemin), "PNG");
}

std::string Numéro(int k, int chiffres) {
  std::string s = std::to_string(k);
  while (static_cast<int>(s.size()) < chiffres) s = "0" + s;
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) return Échouer("usage : orvane_generer_carte <dossier resources>");
  const std::string dossier = argv[1];
  const std::string images = dossier + "/images";
  if (!QDir().mkpath(QString::fromStdString(images)))
    return Échouer("impossible de créer " + images);
  std::string erreur;
  if (!ChargerPolices(&erreur)) return Échouer(erreur);

  // One sequence per stage, so that the lettering (which depends on the fonts' metrics) cannot
  // shift the draws of the stages after it.
  Suite suite(kGraine), suiteVilles(kGraine + 1), suiteMarques(kGraine + 2);
  Pays pays;
  FaireTerre(suite, pays);
  DécouperProvinces(suite, pays);
  if (!FormerRégions(suite, pays, &erreur)) return Échouer(erreur);
  if (!NommerPays(suite, pays, &erreur)) return Échouer(erreur);
  Numéroter(pays);
  MesurerProvinces(pays);
  MesurerRégions(pays);
  // Region names first (they lie across provinces), then each province's name in the room left,
  // then its towns clear of both; smaller letters when the towns find no room. Last, every region
  // name that a province's name or a town could not avoid moves to the room they left, or one of
  // its provinces' names makes way for it.
  PlacerÉtiquettesRégions(pays);
  const auto profondeur = ProfondeurDansÉtiquettes(pays.province);
  for (int i = 0; i < kProvinces; ++i)
    if (!PlacerNomEtVilles(suiteVilles, pays, i, profondeur))
      return Échouer("pas de place pour les villes de " + pays.provinces[i].nom);

  Bilan bilan;
  bilan.nomsRégionsDéplacés = DégagerÉtiquettesRégions(suiteVilles, pays, profondeur);

  std::vector<char> marquées(2 * kProvinces, 0);
  for (int k = 0; k < kVillesMarquées;) {
    const uint32_t t = suiteMarques.Entier(2 * kProvinces);
    if (!marquées[t]) {
      marquées[t] = 1;
      ++k;
    }
  }

  // Pictures first, so that the checks can look at what will be written.
  const QImage carte = DessinerCarte(pays);
  std::vector<QImage> remplies, contours, régions;
  for (int i = 0; i < kProvinces; ++i) {
    remplies.push_back(DessinerProvince(pays, i, false));
    contours.push_back(DessinerProvince(pays, i, true));
  }
  for (int r = 0; r < kRégions; ++r) régions.push_back(DessinerRégion(pays, r));

  Grille<uint8_t> numéros(kLargeur, kHauteur, 0);
  for (std::size_t k = 0; k < numéros.v.size(); ++k)
    numéros.v[k] = static_cast<uint8_t>(pays.province.v[k] + 1);
  const TablePoints table = CoderPoints(numéros);

  if (!Vérifier(pays, carte, remplies, contours, régions, table, bilan, &erreur))
    return Échouer(erreur);

  if (!Enregistrer(carte, images + "/carte.png")) return Échouer("écriture de carte.png");
  for (int i = 0; i < kProvinces; ++i) {
    if (!Enregistrer(remplies[i], images + "/pays_" + Numéro(i + 1, 3) + ".png") ||
        !Enregistrer(contours[i], images + "/inv_" + Numéro(i + 1, 3) + ".png"))
      return Échouer("écriture des images de provinces");
  }
  for (int r = 0; r < kRégions; ++r)
    if (!Enregistrer(régions[r], images + "/region_" + Numéro(r + 1, 2) + ".png"))
      return Échouer("écriture des images de régions");
  if (!orvane::fichiers::Remplacer(dossier + "/geographie.str", Géographie(pays, marquées)))
    return Échouer("écriture de geographie.str");
  if (!orvane::fichiers::Remplacer(dossier + "/orvane.pts", table.octets))
    return Échouer("écriture de orvane.pts");

  Résumer(pays, table, bilan);
  return 0;
}
