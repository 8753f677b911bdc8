#pragma once
// The real program started on a test desktop from a program folder and a home of its own, and what
// a player knows of the country: where each province lies and what its picture looks like.
#include <QImage>
#include <QPoint>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bureau.h"
#include "startup/hit_test.h"
#include "state/string_table.h"

namespace orvane::e2e {

constexpr int kProvinces = 110;

// A fresh copy of the built program and its resources, and an empty home, removed at the end.
class Installation {
 public:
  explicit Installation(const std::string& nom);
  ~Installation();
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

  const std::string& Programme() const { return programme_; }
  const std::string& Home() const { return home_; }
  std::string Fichier(const std::string& nom) const { return programme_ + "/" + nom; }
  // The per-user store the game keeps its settings in.
  std::string Magasin() const { return home_ + "/.config/orvane/registre.txt"; }
  // The game's message k in its first language, from its own string table.
  std::string Message(int k) const;
  // Text `id` of that table as it stands (1000: the version).
  std::string Texte(int id) const { return textes_.Texte(id); }
  // Where the first run puts scores and saved games: the program folder when it takes files, else
  // the home the test accepts in the folder dialog.
  std::string Sauvegardes() const;
  // A setting of the game from its store, nothing when absent.
  std::optional<std::string> Réglage(const std::string& nom) const;

 private:
  std::string racine_, programme_, home_;
  TableChaînes textes_;
};

// The game as started on a desktop, from the player's home as a desktop menu does, with
// `environnement` added to its environment; stopped with the test if it is still running.
class Jeu {
 public:
  Jeu(const Bureau& bureau, const Installation& installation, const std::string& journal = "orvane.log",
      const std::vector<std::string>& environnement = {});
  // Where what it wrote on its outputs goes.
  static std::string Journal(const Installation& installation, const std::string& journal = "orvane.log");

  std::optional<int> Attendre(double secondes) { return processus_->Attendre(secondes); }
  bool EnCours() { return processus_->EnCours(); }
  void Signaler(int signal) const { processus_->Signaler(signal); }

 private:
  std::unique_ptr<Processus> processus_;
};

// The country as the game's own resources draw it.
class Pays {
 public:
  explicit Pays(const std::string& dossierProgramme);

  // A pixel of the map well inside the province, clear of its towns' markers.
  QPoint Point(int province) const { return points_[static_cast<std::size_t>(province)]; }
  // The province's box corner on the map, where its picture is drawn.
  QPoint Coin(int province) const { return coins_[static_cast<std::size_t>(province)]; }
  int ProvinceAuPoint(QPoint carte) const { return Province_au_point(table_, carte.x(), carte.y()); }

  // Where the map's corner lies on the screen, found from its picture.
  std::optional<QPoint> OrigineCarte(const QImage& écran) const;
  // The province whose picture the game shows as the one to find, searched in `zone`.
  int ProvinceDemandée(const QImage& écran, const QRect& zone) const;
  // Whether the province is drawn on the map as found (its picture over it).
  bool Affichée(const QImage& écran, QPoint origine, int province) const;
  // Whether the province's flag is shown whole in `zone`.
  bool DrapeauMontré(const QImage& écran, const QRect& zone, int province) const;

  // Where the towns lie on the map; each one's marker covers its point.
  const std::vector<QPoint>& Capitales() const { return capitales_; }
  const std::vector<QPoint>& AutresVilles() const { return autresVilles_; }
  // The marker's box around the town's point: the marker is drawn from its corner.
  static QRect Repère(QPoint ville) { return QRect(ville - kPointVille, QSize(7, 8)); }
  // The colour the marker shows over its town's point, on the screen; the same for a marker or
  // swatch picture of the game.
  static QRgb CouleurRepère(const QImage& écran, QPoint origine, QPoint ville);
  static QRgb CouleurRepère(const std::string& image);

 private:
  // The town's point within its marker, and the marker's middle, where every marker and swatch
  // shows its colour.
  static constexpr QPoint kPointVille{4, 4}, kMilieuRepère{3, 3};

  std::string dossier_;
  TablesPoints table_;
  QImage carte_;
  std::array<QImage, kProvinces + 1> images_;
  std::array<std::vector<QPoint>, kProvinces + 1> opaques_, intérieurs_;
  std::array<QPoint, kProvinces + 1> points_{};
  std::array<QPoint, kProvinces + 1> coins_{};
  std::vector<QPoint> capitales_, autresVilles_;
};

}  // namespace orvane::e2e
