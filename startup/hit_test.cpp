#include "startup/hit_test.h"

#include <algorithm>

#include "platform/files.h"
#include "startup/geography.h"
#include "startup/message_table.h"
#include "state/programme.h"

namespace orvane {
namespace {

constexpr std::size_t kTailleEnregistrement = 4;
// The shipped table is some 25 KB, and no larger one fits the arrays: a file beyond this is not read.
constexpr std::size_t kTailleMaxPoints = std::size_t{1} << 20;
constexpr const char* kFichierIllisible = "Ce fichier n'est plus interprétable ; installez sa nouvelle version !";

}  // namespace

bool Décoder_points(std::string_view octets, TablesPoints& t, int lignesFermées) {
  t.SegmentsCarte.fill(Segment{});
  t.DébutsLignesCarte.fill(0);
  // No header at all: nothing tells what this file is.
  if (octets.size() < kTailleEnregistrement) return false;

  int carte = -1;  // the map being read, -1 before the first
  int segments = 0;
  int ligne = -1;
  const std::size_t nombre = octets.size() / kTailleEnregistrement;  // a torn last record is ignored
  for (std::size_t n = 0; n < nombre; ++n) {
    const auto* r = reinterpret_cast<const unsigned char*>(octets.data() + n * kTailleEnregistrement);
    Segment s;
    s.NuméroCarte = r[0];
    s.XDébut = static_cast<int16_t>(static_cast<uint16_t>(r[1] | (r[2] << 8)));
    s.NuméroProvince = r[3];

    if (s.NuméroCarte != 255 && s.NuméroCarte != carte) {
      // The tables hold one map: a second one would have nowhere to go.
      if (carte != -1) return false;
      carte = s.NuméroCarte;
      segments = 0;
      ligne = -1;
    }
    if (n == 0) {
      if (s.NuméroProvince != 4 || s.XDébut != 0) return false;
    } else if (s.XDébut == 0 && s.NuméroProvince == 0) {
      if (++ligne >= kMaxDébutsLignes) return false;
      t.DébutsLignesCarte[static_cast<std::size_t>(ligne)] = static_cast<int16_t>(segments);
    } else {
      // A province beyond the table would send a click out of it.
      if (segments >= kMaxSegmentsCarte || s.NuméroProvince > kNbProvinces) return false;
      t.SegmentsCarte[static_cast<std::size_t>(segments++)] = s;
    }
  }
  // Separator k closes row k - 1: a file cut short leaves the rows below it unanswerable.
  return ligne >= lignesFermées;
}

bool Charger_points(Programme& prog) {
  Communs& c = prog.communs;
  c.FichierPoints = Chemin(c.DossierProgramme, "orvane.pts");
  if (!fichiers::Existe(c.FichierPoints)) {
    prog.shell().MsgBox(Message(prog, 132), StyleInformation, Message(prog, 46));
    return false;
  }
  const auto octets = fichiers::Lire(c.FichierPoints, kTailleMaxPoints);
  if (!octets || !Décoder_points(*octets, c, kLignesCarte)) {
    // No title: the box takes the program's own, "Orvane".
    prog.shell().MsgBox(kFichierIllisible, StyleSimple, "");
    return false;
  }
  return true;
}

int16_t Province_au_point(const TablesPoints& t, int x, int y) {
  if (y < 0 || y > kDernièreLigneCarte) return 0;
  // The loader keeps the starts within the runs; the bounds hold for tables filled by hand too.
  const int premier = std::max<int>(0, t.DébutsLignesCarte[static_cast<std::size_t>(y)]);
  const int dernier = std::min<int>(kMaxSegmentsCarte, t.DébutsLignesCarte[static_cast<std::size_t>(y) + 1]) - 1;
  int16_t province = 0;
  for (int s = premier; s <= dernier; ++s) {
    const Segment& seg = t.SegmentsCarte[static_cast<std::size_t>(s)];
    if (seg.XDébut >= x) break;
    province = seg.NuméroProvince;
  }
  return province;
}

int16_t Province_au_point(const Programme& prog, int x, int y) { return Province_au_point(prog.communs, x, y); }

}  // namespace orvane
