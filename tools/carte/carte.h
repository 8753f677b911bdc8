#pragma once
// The country as the generator builds it: rasters of the map, provinces, regions and towns.
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::carte {

constexpr int kLargeur = 602;
constexpr int kHauteur = 662;
constexpr int kProvinces = 110;
constexpr int kRégions = 20;

template <class T>
struct Grille {
  int largeur = 0, hauteur = 0;
  std::vector<T> v;
  Grille() = default;
  Grille(int l, int h, T init = T{})
      : largeur(l), hauteur(h), v(static_cast<std::size_t>(l) * h, init) {}
  T& operator()(int x, int y) { return v[static_cast<std::size_t>(y) * largeur + x]; }
  const T& operator()(int x, int y) const {
    return v[static_cast<std::size_t>(y) * largeur + x];
  }
  bool Dans(int x, int y) const { return x >= 0 && y >= 0 && x < largeur && y < hauteur; }
};

struct Point {
  double x = 0, y = 0;
};

struct Rect {  // inclusive pixel bounds
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  int Largeur() const { return x1 - x0 + 1; }
  int Hauteur() const { return y1 - y0 + 1; }
  bool Vide() const { return x1 < x0 || y1 < y0; }
  bool operator==(const Rect&) const = default;
  Rect Élargi(int d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
  bool Coupe(const Rect& r) const { return x0 <= r.x1 && r.x0 <= x1 && y0 <= r.y1 && r.y0 <= y1; }
  void Inclure(int x, int y) {
    if (Vide()) { x0 = x1 = x; y0 = y1 = y; return; }
    if (x < x0) x0 = x;
    if (x > x1) x1 = x;
    if (y < y0) y0 = y;
    if (y > y1) y1 = y;
  }
};

// What lies under each map pixel.
enum Sol : uint8_t {
  kMer = 0,
  kPays = 1,      // the mainland of the country
  kÎle = 2,       // the island province
  kVoisin = 10,   // kVoisin + k: neighbouring country k
};

// A text laid out inside a picture: lines centred on a column, their pixel boxes on the map.
struct Étiquette {
  int taille = 0;                   // font pixel size
  std::vector<std::string> lignes;
  std::vector<Rect> boîtes;         // one per line, map pixels
  int centreX = 0, hautY = 0;       // centre column and baseline of the first line (map pixels)
  bool complète = false;            // every line fits inside its area
};

struct Ville {
  std::string nom;
  int x = 0, y = 0;                 // the town's point; its 7 x 8 marker starts at (x - 4, y - 4)
};

struct Province {
  std::string nom;
  int région = -1;                  // index into Pays::régions
  int aire = 0;
  Rect boîte;
  double cx = 0, cy = 0;            // centroid
  double altitude = 0;              // mean relief, 0..1
  bool côtière = false;
  bool île = false;
  Ville villes[3];                  // the capital, then the two other towns
  Étiquette étiquette;
  std::vector<int> voisines;        // provinces sharing a border
};

struct Région {
  std::string nom;
  std::vector<int> provinces;
  Rect boîte;
  double cx = 0, cy = 0;
  int teinte = 0;                   // palette index on the map
  Étiquette étiquette;
};

struct Rivière {
  std::vector<Point> tracé;         // from the source to the mouth
};

struct Pays {
  Grille<uint8_t> sol;
  Grille<int16_t> province;         // -1 outside the country, else index into provinces
  Grille<float> relief;             // 0..1, for the shading of the land
  std::vector<std::vector<Point>> frontièresPays;     // the country's land borders
  std::vector<std::vector<Point>> frontièresVoisins;  // borders between the neighbours
  std::vector<Rivière> rivières;
  std::vector<Province> provinces;
  std::vector<Région> régions;
};

}  // namespace orvane::carte
