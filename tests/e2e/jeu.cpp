#include "jeu.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/files.h"
#include "platform/registry_store.h"
#include "startup/geography.h"
#include "startup/message_table.h"

namespace orvane::e2e {
namespace fs = std::filesystem;
namespace {

constexpr int kLargeurCarte = 602, kHauteurCarte = 662;

std::string Numéro(int k) {
  char t[8];
  std::snprintf(t, sizeof t, "%03d", k);
  return t;
}

int Champ(const TableChaînes& t, int id, int n) { return std::atoi(Extraire_champ(t.Texte(id), static_cast<int16_t>(n)).c_str()); }

QImage Image(const std::string& chemin) {
  return QImage(QString::fromStdString(chemin)).convertToFormat(QImage::Format_ARGB32);
}

std::vector<QPoint> Opaques(const QImage& i) {
  std::vector<QPoint> points;
  for (int y = 0; y < i.height(); ++y)
    for (int x = 0; x < i.width(); ++x)
      if (qAlpha(i.pixel(x, y)) == 255) points.push_back({x, y});
  return points;
}

}  // namespace

Installation::Installation(const std::string& nom) {
  // Short: a test of long paths makes its own, and no other meets a limit through ours. The start of
  // the test's name tells a reader whose it is (a parameterised test's name holds a slash).
  std::string court = nom.substr(0, 12);
  std::replace(court.begin(), court.end(), '/', '-');
  static int rang = 0;
  racine_ = (fs::temp_directory_path() / ("e2e-" + std::to_string(::getpid()) + "-" + std::to_string(rang++) + "-" + court)).string();
  home_ = racine_ + "/home";
  fs::remove_all(racine_);
  fs::create_directories(home_);
  // An installed game is played where it lies, as it is.
  if (const char* installé = std::getenv("ORVANE_E2E_PROGRAMME"); installé && *installé) {
    programme_ = installé;
  } else {
    programme_ = racine_ + "/programme";
    fs::create_directories(programme_);
    fs::copy(ORVANE_RESOURCES_DIR, programme_, fs::copy_options::recursive);
    for (const char* fichier : {"orvane", "liborvane_sons.so"})
      fs::copy_file(std::string(ORVANE_PROGRAM_DIR) + "/" + fichier, programme_ + "/" + fichier);
  }
  textes_.Charger(programme_);
}

Installation::~Installation() {
  std::error_code ec;
  fs::remove_all(racine_, ec);
}

std::string Installation::Message(int k) const { return textes_.Texte(Numéro_message(1, static_cast<int16_t>(k))); }

std::string Installation::Sauvegardes() const { return ::access(programme_.c_str(), W_OK) == 0 ? programme_ : home_; }

std::optional<std::string> Installation::Réglage(const std::string& nom) const {
  MagasinRegistre magasin(Magasin());
  int32_t h = 0;
  std::string valeur;
  if (magasin.Ouvrir(MagasinRegistre::HKEY_CURRENT_USER, "Software\\Brisqual\\Orvane", h) != RésultatRegistre::Succès)
    return std::nullopt;
  const bool lu = magasin.Lire(h, nom, valeur) == RésultatRegistre::Succès;
  magasin.Fermer(h);
  if (!lu) return std::nullopt;
  return valeur;
}

Jeu::Jeu(const Bureau& bureau, const Installation& installation, const std::string& journal,
         const std::vector<std::string>& environnement) {
  const std::string exécution = installation.Home() + "/.run";
  fs::create_directories(exécution);
  fs::permissions(exécution, fs::perms::owner_all, fs::perm_options::replace);
  std::vector<std::string> env{"DISPLAY=" + bureau.Affichage(), "HOME=" + installation.Home(), "XDG_CONFIG_HOME",
                               "XDG_DATA_HOME", "XDG_RUNTIME_DIR=" + exécution, "QT_QPA_PLATFORM=xcb",
                               "ORVANE_QUITTER_APRES_AFFICHAGE", "ORVANE_SITE"};
  env.insert(env.end(), environnement.begin(), environnement.end());
  processus_ = std::make_unique<Processus>(std::vector<std::string>{installation.Programme() + "/orvane"}, env,
                                           Journal(installation, journal), installation.Home());
}

std::string Jeu::Journal(const Installation& installation, const std::string& journal) {
  return (fs::path(installation.Home()).parent_path() / journal).string();
}

// ---------------------------------------------------------------------------------------------

Pays::Pays(const std::string& dossier) : dossier_(dossier) {
  TableChaînes t;
  std::string erreur;
  if (!t.Charger(dossier, &erreur)) throw std::runtime_error("table des textes illisible : " + erreur);
  const auto points = fichiers::Lire(dossier + "/orvane.pts");
  if (!points || !Décoder_points(*points, table_)) throw std::runtime_error("orvane.pts illisible");
  carte_ = QImage(QString::fromStdString(dossier + "/images/carte.png")).convertToFormat(QImage::Format_RGB32);
  for (int p = 1; p <= kProvinces; ++p) {
    images_[p] = Image(dossier + "/images/pays_" + Numéro(p) + ".png");
    coins_[p] = {Champ(t, 2000 + p, 3), Champ(t, 2000 + p, 4)};
    const QImage& i = images_[p];
    auto intérieur = [&](int x, int y) {
      for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
          if (!i.rect().contains(x + dx, y + dy) || qAlpha(i.pixel(x + dx, y + dy)) != 255) return false;
      return true;
    };
    for (int y = 0; y < i.height(); y += 2)
      for (int x = 0; x < i.width(); x += 2)
        if (intérieur(x, y)) intérieurs_[p].push_back({x, y});
    opaques_[p] = Opaques(i);
  }

  // The towns each province must keep its click away from.
  std::vector<std::vector<QPoint>> villes(kProvinces + 1);
  for (int p = 1; p <= kProvinces; ++p) {
    villes[p].push_back({Champ(t, 4000 + p, 2), Champ(t, 4000 + p, 3)});
    capitales_.push_back(villes[p].back());
  }
  for (int v = 7101; t.Contient(v); ++v) {
    const int p = Champ(t, v, 2);
    if (p < 1 || p > kProvinces) continue;
    villes[p].push_back({Champ(t, v, 3), Champ(t, v, 4)});
    autresVilles_.push_back(villes[p].back());
  }

  // Distance of each pixel to its province's edge (chessboard metric, two passes).
  std::vector<int> province(kLargeurCarte * kHauteurCarte), distance(province.size());
  auto indice = [](int x, int y) { return y * kLargeurCarte + x; };
  for (int y = 0; y < kHauteurCarte; ++y)
    for (int x = 0; x < kLargeurCarte; ++x) province[indice(x, y)] = Province_au_point(table_, x, y);
  for (int y = 0; y < kHauteurCarte; ++y)
    for (int x = 0; x < kLargeurCarte; ++x) {
      int d = 1 << 20;
      if (x == 0 || y == 0) d = 0;
      else
        for (auto [dx, dy] : {std::pair{-1, -1}, {0, -1}, {1, -1}, {-1, 0}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= kLargeurCarte || province[indice(nx, ny)] != province[indice(x, y)]) d = 0;
          else d = std::min(d, distance[indice(nx, ny)] + 1);
        }
      distance[indice(x, y)] = d;
    }
  for (int y = kHauteurCarte - 1; y >= 0; --y)
    for (int x = kLargeurCarte - 1; x >= 0; --x) {
      int& d = distance[indice(x, y)];
      if (x == kLargeurCarte - 1 || y == kHauteurCarte - 1) d = 0;
      else
        for (auto [dx, dy] : {std::pair{1, 1}, {0, 1}, {-1, 1}, {1, 0}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || province[indice(nx, ny)] != province[indice(x, y)]) d = 0;
          else d = std::min(d, distance[indice(nx, ny)] + 1);
        }
    }
  std::array<int, kProvinces + 1> meilleur{};
  meilleur.fill(-1000);
  for (int y = 0; y < kHauteurCarte; ++y)
    for (int x = 0; x < kLargeurCarte; ++x) {
      const int p = province[indice(x, y)];
      if (p < 1 || p > kProvinces) continue;
      int note = distance[indice(x, y)];
      for (QPoint v : villes[p]) note = std::min(note, std::max(std::abs(v.x() - x), std::abs(v.y() - y)) - 6);
      if (note > meilleur[p]) {
        meilleur[p] = note;
        points_[p] = {x, y};
      }
    }
}

std::optional<QPoint> Pays::OrigineCarte(const QImage& écran) const {
  std::vector<QPoint> échantillons;
  for (int y = 7; y < carte_.height(); y += 23)
    for (int x = 5; x < carte_.width(); x += 19) échantillons.push_back({x, y});
  // A few spread over the map sort out the places worth a full look.
  std::vector<QPoint> premiers;
  for (std::size_t k = 0; k < échantillons.size(); k += échantillons.size() / 24) premiers.push_back(échantillons[k]);
  auto compter = [&](QPoint o, const std::vector<QPoint>& liste, int& vus, int& justes) {
    vus = justes = 0;
    for (QPoint s : liste) {
      const QPoint e = o + s;
      if (!écran.rect().contains(e)) continue;
      ++vus;
      if (écran.pixel(e) == carte_.pixel(s)) ++justes;
    }
  };
  const int marge = 150;
  for (int oy = -carte_.height() + marge; oy < écran.height() - marge; ++oy)
    for (int ox = -carte_.width() + marge; ox < écran.width() - marge; ++ox) {
      int vus, justes;
      compter({ox, oy}, premiers, vus, justes);
      if (vus < 6 || justes * 2 < vus) continue;
      compter({ox, oy}, échantillons, vus, justes);
      // Names, outlines, markers and the pointer lie over part of the map, never over most of it.
      if (vus >= 60 && justes * 4 >= vus * 3) return QPoint(ox, oy);
    }
  return std::nullopt;
}

namespace {

// Whether the picture's `points` show at `coin` on the screen, all but `tolérés` of them.
bool Posée(const QImage& écran, QPoint coin, const QImage& i, const std::vector<QPoint>& points, int tolérés) {
  int faux = 0;
  for (QPoint s : points) {
    const QPoint e = coin + s;
    if (!écran.rect().contains(e)) return false;
    if ((écran.pixel(e) & 0xFFFFFF) != (i.pixel(s) & 0xFFFFFF) && ++faux > tolérés) return false;
  }
  return !points.empty();
}

// Whether the picture shows whole (each of its `points`) somewhere in `zone`; its pixel `ancre`,
// one seldom seen around it, anchors the search.
bool Montrée(const QImage& écran, QRect zone, const QImage& i, const std::vector<QPoint>& points, QPoint ancre) {
  zone &= écran.rect();
  const QRgb couleur = i.pixel(ancre) & 0xFFFFFF;
  for (int y = zone.top(); y + i.height() <= zone.bottom() + 1; ++y)
    for (int x = zone.left(); x + i.width() <= zone.right() + 1; ++x)
      if ((écran.pixel(x + ancre.x(), y + ancre.y()) & 0xFFFFFF) == couleur && Posée(écran, {x, y}, i, points, 0))
        return true;
  return false;
}

}  // namespace

int Pays::ProvinceDemandée(const QImage& écran, const QRect& zone) const {
  // Alone, every pixel of the picture is seen, its edge and lettering telling provinces apart.
  for (int p = 1; p <= kProvinces; ++p)
    if (!intérieurs_[p].empty() && Montrée(écran, zone, images_[p], opaques_[p], intérieurs_[p].front())) return p;
  return 0;
}

bool Pays::Affichée(const QImage& écran, QPoint origine, int p) const {
  // On the map only its inside is compared. Region outlines and names, town markers may lie over
  // much of it (a region's name hides nearly half of Urselas): a point that shows neither the
  // picture nor the map is covered and tells nothing. The others must be a third of the inside at
  // least, and six in ten of them show the picture.
  const QPoint coin = origine + coins_[p];
  int image = 0, carte = 0;
  for (QPoint s : intérieurs_[p]) {
    const QPoint e = coin + s;
    if (!écran.rect().contains(e)) return false;
    const QRgb vu = écran.pixel(e) & 0xFFFFFF;
    if (vu == (images_[p].pixel(s) & 0xFFFFFF)) ++image;
    else if (vu == (carte_.pixel(coins_[p] + s) & 0xFFFFFF)) ++carte;
  }
  const int lisibles = image + carte;
  return lisibles * 3 >= static_cast<int>(intérieurs_[p].size()) && image * 10 >= lisibles * 6 && lisibles > 0;
}

bool Pays::DrapeauMontré(const QImage& écran, const QRect& zone, int p) const {
  const QImage drapeau = Image(dossier_ + "/images/drapeau_" + Numéro(p) + ".png");
  const std::vector<QPoint> points = Opaques(drapeau);
  return !points.empty() && Montrée(écran, zone, drapeau, points, points[points.size() / 2]);
}

QRgb Pays::CouleurRepère(const QImage& écran, QPoint origine, QPoint ville) {
  const QPoint e = origine + ville - kPointVille + kMilieuRepère;
  return écran.rect().contains(e) ? écran.pixel(e) & 0xFFFFFF : 0;
}

QRgb Pays::CouleurRepère(const std::string& image) { return Image(image).pixel(kMilieuRepère) & 0xFFFFFF; }

}  // namespace orvane::e2e
