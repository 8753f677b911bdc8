/*
 * Builds every name in the country from root and ending tables, drawing on one Suite sequence, so
 * the same seed and call order give the same names. NommerPays works in three passes: provinces (a
 * few neighbouring pairs first, sharing one river as upper and lower course), then regions, each
 * on its own root, then three towns per province, which may reuse the province's river or its
 * region's name. A Générateur keeps the sets of names and stems already used, compared by the
 * accent- and case-free keys that CléTri makes. Each pass after the pairs returns false with a
 * reason once a single name has failed 1001 tries.
 */
#include "carte/noms.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/text.h"

namespace orvane::carte {
namespace {

using outils::Suite;

// Longest name Prendre accepts, as texte::Len counts it.
constexpr std::size_t kLongueurMax = 26;
// Province names are lettered inside provinces of about 50 x 40 pixels: kept shorter.
constexpr std::size_t kLongueurProvince = 20;

// Gender and number of a name, for its article and its qualifiers.
enum Genre : char { kMasc = 'm', kFém = 'f', kPluriel = 'p' };

// An ending and the gender a name built on it takes, so its article and qualifiers agree.
struct Fin {
  const char* texte;
  Genre genre;
};

// Roots end on a consonant; the endings that follow them start with a vowel.
const char* const kRacines[] = {
    "Vaudr", "Ors",   "Brév",  "Lorm",  "Morv",  "Trév",  "Ganv",   "Quér",  "Sauv",  "Merl",
    "Varn",  "Colm",  "Ferv",  "Garl",  "Jarn",  "Lauz",  "Malv",   "Nerv",  "Valm",  "Arl",
    "Barj",  "Brus",  "Cerv",  "Chal",  "Chard", "Dorm",  "Fauv",   "Gerb",  "Gourd", "Lanv",
    "Leyr",  "Marm",  "Mauv",  "Morl",  "Naul",  "Perv",  "Rouv",   "Saun",  "Sorn",  "Tauv",
    "Teyr",  "Vauc",  "Vorg",  "Drouv", "Escl",  "Gaill", "Mirev",  "Rémil", "Soulg", "Arv",
    "Bréch", "Clerv", "Daum",  "Éval",   "Frém",  "Givr",  "Herv",   "Joss",  "Lerm",  "Merv",
    "Ners",  "Pézen", "Sévr",  "Thév",  "Vézel", "Ambr",  "Berg",   "Castr", "Estr",  "Grév",
    "Héd",   "Pouz",  "Sauz",  "Tréb",  "Vigour", "Aubr", "Bardell", "Carv", "Daur",  "Esp",
    "Fontr", "Gimbr", "Jouv",  "Lavell", "Mons", "Ouss",  "Palm",   "Rambr", "Salv", "Tarv",
    "Ursel", "Vallér", "Brend", "Cambr", "Ébr",  "Falg",  "Gévr",   "Lézin", "Maur", "Orb",
};

// Endings for town stems; the gender picks the article and the Vieux or Grand forms.
const Fin kFinsVilles[] = {
    {"ac", kMasc},      {"ay", kMasc},     {"ans", kMasc},     {"ange", kFém},
    {"ières", kPluriel}, {"enne", kFém},   {"ois", kMasc},     {"ouze", kFém},
    {"eux", kMasc},     {"ès", kMasc},     {"ieu", kMasc},     {"euil", kMasc},
    {"ignac", kMasc},   {"ière", kFém},    {"on", kMasc},      {"at", kMasc},
    {"ède", kFém},      {"ême", kMasc},    {"in", kMasc},      {"and", kMasc},
    {"é", kMasc},       {"igny", kMasc},   {"ailles", kPluriel}, {"ette", kFém},
    {"oux", kMasc},     {"èche", kFém},    {"ène", kFém},      {"argues", kPluriel},
    {"as", kMasc},      {"ézac", kMasc},   {"ély", kMasc},     {"eville", kFém},
    {"ecourt", kMasc},  {"emont", kMasc},  {"ères", kPluriel}, {"iers", kPluriel},
    {"ol", kMasc},      {"aune", kFém},    {"olles", kPluriel}, {"éjac", kMasc},
    {"elle", kFém},     {"erie", kFém},    {"ézy", kMasc},     {"èges", kPluriel},
    {"ôme", kMasc},     {"aurès", kMasc},  {"âtel", kMasc},    {"euse", kFém},
};

// Endings for river names; the gender picks Haut/Haute, Bas/Basse and Inférieur/Inférieure.
const Fin kFinsRivières[] = {
    {"anne", kFém}, {"onne", kFém}, {"ème", kFém}, {"ize", kFém},  {"ance", kFém},
    {"euse", kFém}, {"oire", kFém}, {"elle", kFém}, {"ère", kFém}, {"ine", kFém},
    {"aule", kFém}, {"ette", kFém}, {"ouse", kFém}, {"ève", kFém}, {"ègue", kFém},
    {"ure", kFém},  {"ende", kFém}, {"èze", kFém}, {"on", kMasc},  {"ès", kMasc},
    {"ain", kMasc}, {"ard", kMasc}, {"et", kMasc},  {"oux", kMasc}, {"ier", kMasc},
};

// Region endings carry no gender: GenreDe reads it back from the finished spelling.
const char* const kFinsRégions[] = {
    "ois", "ais", "ogne", "aine", "ie", "ou", "ine", "ergue", "onge", "ézan", "ay", "agne",
    "ercy", "ousin", "eyrie", "onnais", "ésie", "auge", "elais", "ardie",
};

// Saints of no calendar, so that "Saint-X" alone names no real place.
const char* const kSaints[] = {
    "Aubrin",  "Ambrel",  "Bérold",   "Clarin",   "Évrald",   "Gaudric", "Isarn",   "Jouvin",
    "Léobard", "Maurel",  "Orsin",    "Sévrin",   "Ulrand",   "Gondran", "Ansbert", "Théodard",
    "Vénérand", "Hilarin", "Gervold", "Aldéric",  "Rainulfe", "Émerand",
};
// Drawn when Saint() does not take a saint, about four times in ten.
const char* const kSaintes[] = {
    "Bérénie", "Vérane",  "Alvère",  "Énimée",    "Galvine", "Ermance", "Ombeline", "Aldrée",
    "Ysoline", "Mélisende", "Berthilde", "Roselinde", "Hélvise", "Adalinde",
};

// A text that starts with a vowel takes the elided forms (d', l').
bool Voyelle(std::string_view t) {
  // Only capital letters are listed, so a name starting in lower case never takes the elided
  // forms; Y counts as a vowel.
  static const char* const voyelles[] = {"A", "E", "I", "O", "U", "É", "È", "Ê", "Î", "Ô", "Y"};
  for (const char* v : voyelles)
    if (t.substr(0, std::string_view(v).size()) == v) return true;
  return false;
}

// Example: De("Orsanne") gives "d'Orsanne", De("Lormette") gives "de-Lormette".
std::string De(std::string_view mot) {  // "de X" or "d'X", joined with hyphens in names
  return Voyelle(mot) ? "d'" + std::string(mot) : "de-" + std::string(mot);
}

// A final s means plural unless "ès" appears anywhere; otherwise a final e means feminine.
// Example: "Varnagne" is feminine, "Lormois" plural, "Valmès" masculine.
Genre GenreDe(std::string_view mot) {
  if (mot.size() >= 2 && mot.substr(mot.size() - 1) == "s" && mot.find("ès") == std::string::npos)
    return kPluriel;
  if (!mot.empty() && mot.back() == 'e') return kFém;
  return kMasc;
}

// Real places that the tables can spell; rejected where noticed.
const char* const kRéels[] = {
    "Orsières", "Ornans",   "Vernon",   "Sarlat",   "Tournon",  "Carnac",    "Colmar",  "Arles",
    "Arlon",    "Morlaix",  "Morlanne", "Malville", "Chalon",   "Chalons",   "Chalais", "Mauves",
    "Daumeray", "Orbec",    "Orbey",    "Ambrières", "Escles",  "Sorède",    "Espalion", "Palmas",
    "Salvan",   "Maurs",    "Mauriac",  "Merlines", "Barjac",   "Fauverney", "Lauzerte", "Castres",
    "Estrées",  "Sévrier",  "Jarnac",   "Marmande", "Lanvollon", "Sorgues",  "Trévoux", "Cambrai",
    "Cambray",  "Ébreuil",  "Gévrey",   "Maurin",   "Orbais",   "Pézenas",   "Évian",   "Orsay",
    "Gaillac",  "Gaillon",  "Gaillard", "Carvin",   "Cervon",   "Arlay",     "Arleux",  "Chardon",
    "Merlin",   "Mauron",   "Sornac",   "Dormans",  "Givrand",  "Saunay",    "Trévières", "Trévé",
    "Trévol",   "Gourdon",  "Pouzac",   "Pouzin",   "Pouzol",   "Vézelay",   "Aubrac",  "Hédé",
    "Sauzet",   "Monsac",   "Chalette", "Orsan",    "Lormes",   "Valmont",   "Bergès",  "Colmey",
    "Morveux",  "Morvan",
};

// "Urselelle", "Castrère": a root and an ending that repeat each other read badly.
bool Bégaie(const std::string& mot) {
  // Any motif anywhere in the word rejects it, not only at the join.
  static const char* const motifs[] = {"elel", "ellel", "anan", "onon", "erer", "rèr", "rer", "urur"};
  for (const char* m : motifs)
    if (mot.find(m) != std::string::npos) return true;
  return false;
}

// Draws names and remembers which are used; every draw advances the shared Suite, so changing the
// order of calls changes every later name.
class Générateur {
 public:
  explicit Générateur(Suite& s) : s_(s) {
    // Stored as sort keys, so a real name matches whatever its accents or capitals.
    for (const char* r : kRéels) réels_.insert(CléTri(r));
  }

  template <class T, std::size_t N>
  const T& Un(const T (&t)[N]) {
    // Picks the entry s_.Entier(N) gives; N comes from the array's type.
    return t[s_.Entier(N)];
  }
  // True when the draw falls under p; Tirage(0.12) succeeds about once in eight.
  bool Tirage(double p) { return s_.Réel() < p; }

  // Takes a name when it is new and short enough.
  bool Prendre(const std::string& nom) {
    // Length, then real places; the sort key makes "Lormé" and "Lorme" the same name.
    if (texte::Len(nom) > kLongueurMax || réels_.count(CléTri(nom))) return false;
    if (!pris_.insert(CléTri(nom)).second) return false;
    return true;
  }

  // Retries until a stem never drawn before; genre may be null when the caller needs none.
  std::string Base(Genre* genre) {
    while (true) {
      const Fin& f = Un(kFinsVilles);
      std::string b = std::string(Un(kRacines)) + f.texte;
      // A stem serves once, whatever form the name then takes.
      if (Bégaie(b) || réels_.count(CléTri(b)) || !bases_.insert(CléTri(b)).second) continue;
      if (genre) *genre = f.genre;
      return b;
    }
  }

  // Each river name is returned at most once, and never one equal to a drawn stem or an accepted
  // name.
  std::string Rivière(Genre* genre) {
    while (true) {
      const Fin& f = Un(kFinsRivières);
      std::string r = std::string(Un(kRacines)) + f.texte;
      if (Bégaie(r) || réels_.count(CléTri(r))) continue;
      // rivières_ is only filled once the other two checks pass, so a refused river is not
      // recorded.
      if (!bases_.count(CléTri(r)) && !pris_.count(CléTri(r)) && rivières_.insert(CléTri(r)).second) {
        if (genre) *genre = f.genre;
        return r;
      }
    }
  }

  // About six times in ten a saint, otherwise a female saint.
  std::string Saint() {
    return Tirage(0.6) ? std::string("Saint-") + Un(kSaints) : std::string("Sainte-") + Un(kSaintes);
  }

 private:
  // Borrowed: the Suite must outlive the generator.
  Suite& s_;
  // Sort keys of every name Prendre has accepted.
  std::set<std::string> pris_;
  std::set<std::string> réels_;
  // Sort keys of every town stem Base has returned, used or not.
  std::set<std::string> bases_;
  std::set<std::string> rivières_;
};

// The rivers a province's name came from; its towns use the first for "-sur-" forms.
struct Source {  // what the names of a province draw on
  std::vector<std::string> rivières;
};

// Plural takes "Les", a vowel start "L'", otherwise "La" or "Le" by gender.
std::string Article(const std::string& base, Genre g) {
  if (g == kPluriel) return "Les " + base;
  if (Voyelle(base)) return "L'" + base;
  return (g == kFém ? "La " : "Le ") + base;
}

}  // namespace

// Maps each character through the paired accent tables to a plain letter, lowers A to Z and keeps
// only a to z, with œ as "oe"; hyphens, spaces and apostrophes vanish. Example: "Saint-Évrald"
// gives "saintevrald".
std::string CléTri(std::string_view nom) {
  std::string clé;
  for (char32_t c : texte::Points(nom)) {
    static const std::u32string_view avec = U"àâäáçéèêëíìîïñóòôöúùûüÿÀÂÄÁÇÉÈÊËÍÌÎÏÑÓÒÔÖÚÙÛÜŸ";
    static const std::string_view sans = "aaaaceeeeiiiinoooouuuuyaaaaceeeeiiiinoooouuuuy";
    const std::size_t k = avec.find(c);
    // The two tables line up index by index, one plain letter for each accented one.
    if (k != std::u32string_view::npos) c = static_cast<char32_t>(sans[k]);
    if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
    if (c >= 'a' && c <= 'z') clé += static_cast<char>(c);
    if (c == U'œ' || c == U'Œ') clé += "oe";
  }
  return clé;
}

bool NommerPays(Suite& s, Pays& pays, std::string* erreur) {
  Générateur g(s);
  const int n = static_cast<int>(pays.provinces.size());
  std::vector<Source> sources(n);

  // Provinces, named like departments: after rivers, heights and coasts. A few neighbouring pairs
  // share a river as its upper and lower course.
  std::vector<char> nommée(n, 0);
  // At most seven upper/lower pairs.
  int paires = 0;
  // Scans provinces in order; each non-island one starts a pair about one time in eight.
  for (int i = 0; i < n && paires < 7; ++i) {
    if (pays.provinces[i].île || !g.Tirage(0.12)) continue;
    int autre = -1;
    // Keeps the last unnamed, non-island neighbour in voisines order.
    for (int j : pays.provinces[i].voisines)
      if (!nommée[j] && !pays.provinces[j].île) autre = j;
    if (autre < 0) continue;
    Genre genre;
    const std::string r = g.Rivière(&genre);
    // The higher province takes "Haut"; on equal altitude, i does.
    const bool iHaut = pays.provinces[i].altitude >= pays.provinces[autre].altitude;
    const int haute = iHaut ? i : autre, basse = iHaut ? autre : i;
    const bool fém = genre == kFém;
    const std::string nomHaut = (fém ? "Haute-" : "Haut-") + r;
    // Half the time "Bas-"; otherwise "-Maritime" when the lower one is on the coast, else
    // "-Inférieur(e)".
    const std::string nomBas =
        g.Tirage(0.5) ? (fém ? "Basse-" : "Bas-") + r
                      : (pays.provinces[basse].côtière ? r + "-Maritime" : r + (fém ? "-Inférieure" : "-Inférieur"));
    // If either name is refused the pair is skipped; the river stays recorded in rivières_.
    if (texte::Len(nomHaut) > kLongueurProvince || texte::Len(nomBas) > kLongueurProvince ||
        !g.Prendre(nomHaut) || !g.Prendre(nomBas))
      continue;
    pays.provinces[haute].nom = nomHaut;
    pays.provinces[basse].nom = nomBas;
    sources[haute].rivières = sources[basse].rivières = {r};
    nommée[haute] = nommée[basse] = 1;
    ++paires;
  }
  // Every province left unnamed by the pairs.
  for (int i = 0; i < n; ++i) {
    if (nommée[i]) continue;
    const Province& p = pays.provinces[i];
    for (int essai = 0;; ++essai) {
      if (essai > 1000) {
        if (erreur) *erreur = "pas assez de noms de provinces";
        return false;
      }
      Genre genre, genre2;
      std::string nom;
      std::vector<std::string> rivières;
      // Cumulative thresholds pick the form: for example t = 0.50 falls in 0.45 to 0.57, a
      // Haut/Bas name.
      const double t = s.Réel();
      // Islands always take a plain stem and keep no river, so their towns use the province's name
      // for "-sur-".
      if (p.île) {
        nom = g.Base(nullptr);
      } else if (t < 0.30) {
        rivières = {g.Rivière(&genre)};
        nom = rivières[0];
      } else if (t < 0.45) {
        rivières = {g.Rivière(&genre), g.Rivière(&genre2)};
        nom = rivières[0] + "-et-" + rivières[1];
      } else if (t < 0.57) {
        rivières = {g.Rivière(&genre)};
        nom = (genre == kFém ? (p.altitude > 0.5 ? "Haute-" : "Basse-")
                             : (p.altitude > 0.5 ? "Haut-" : "Bas-")) +
              rivières[0];
      } else if (t < 0.67) {
        rivières = {g.Rivière(&genre)};
        nom = "Val-" + De(rivières[0]);
      } else if (t < 0.82) {
        rivières = {g.Rivière(&genre)};
        const char* const hauts[] = {"Monts", "Causses", "Combes", "Plateau"};
        const char* const côtes[] = {"Côtes", "Marais", "Dunes"};
        const char* const bas[] = {"Marches", "Coteaux", "Plaine", "Bocage"};
        const char* terrain = p.côtière && g.Tirage(0.6) ? g.Un(côtes)
                              : p.altitude > 0.5         ? g.Un(hauts)
                                                         : g.Un(bas);
        nom = std::string(terrain) + "-" + De(rivières[0]);
      } else if (t < 0.90 && p.côtière) {
        rivières = {g.Rivière(&genre)};
        nom = rivières[0] + "-Maritime";
      } else {
        // Named after a town or an old land rather than a river.
        nom = g.Base(&genre);
        if (g.Tirage(0.5)) nom = "Pays-" + De(nom);
        // A river is drawn anyway so the towns have one to stand on.
        rivières = {g.Rivière(nullptr)};
      }
      if (texte::Len(nom) > kLongueurProvince || !g.Prendre(nom)) continue;
      pays.provinces[i].nom = nom;
      sources[i].rivières = rivières;
      break;
    }
  }

  // Regions, named like old provinces, each on its own stem.
  std::set<std::string> racinesRégions;
  for (Région& r : pays.régions) {
    // A region counts as an island when it is one island province.
    const bool île = r.provinces.size() == 1 && pays.provinces[r.provinces[0]].île;
    for (int essai = 0;; ++essai) {
      if (essai > 1000) {
        if (erreur) *erreur = "pas assez de noms de régions";
        return false;
      }
      std::string nom, racine;
      if (île) {
        // De joins with "de-", which a region name writes with a space: "Île de-Lormette" becomes
        // "Île de Lormette".
        nom = "Île " + De(pays.provinces[r.provinces[0]].nom);
        if (nom.find("de-") != std::string::npos) nom.replace(nom.find("de-"), 3, "de ");
      } else {
        const double t = s.Réel();
        racine = g.Un(kRacines);
        // A root already used by a region is drawn again.
        if (racinesRégions.count(racine)) continue;
        std::string pays0 = racine + g.Un(kFinsRégions);
        // About 62% plain, 18% Haut, 10% Bas, 10% Comté or Marche.
        if (t < 0.62) nom = pays0;
        else if (t < 0.80) nom = (GenreDe(pays0) == kFém ? "Haute-" : "Haut-") + pays0;
        else if (t < 0.90) nom = (GenreDe(pays0) == kFém ? "Basse-" : "Bas-") + pays0;
        else nom = std::string(g.Tirage(0.5) ? "Comté " : "Marche ") +
                   (Voyelle(pays0) ? "d'" + pays0 : "de " + pays0);
      }
      if (!g.Prendre(nom)) continue;
      r.nom = nom;
      racinesRégions.insert(racine);
      break;
    }
  }

  // Towns: the capital mostly plain, the other towns with the usual qualifiers.
  for (int i = 0; i < n; ++i) {
    Province& p = pays.provinces[i];
    // Refers to the first river, or the province's own name when it has none.
    const std::string& rivière = sources[i].rivières.empty() ? p.nom : sources[i].rivières[0];
    for (int k = 0; k < 3; ++k) {
      const bool capitale = k == 0;
      for (int essai = 0;; ++essai) {
        if (essai > 1000) {
          if (erreur) *erreur = "pas assez de noms de villes";
          return false;
        }
        Genre genre;
        std::string base = g.Base(&genre);
        const double t = s.Réel();
        std::string nom;
        // Capitals stay plain about 62% of the time, other towns 34%; the other bands shift the
        // same way.
        if (t < (capitale ? 0.62 : 0.34)) {
          nom = base;
        } else if (t < (capitale ? 0.72 : 0.48)) {
          nom = g.Saint();
          // Only non-capitals add the river, half the time, in either form.
          if (!capitale && g.Tirage(0.5)) nom += g.Tirage(0.5) ? "-sur-" + rivière : "-" + De(rivière);
        } else if (t < (capitale ? 0.84 : 0.64)) {
          nom = base + "-sur-" + rivière;
        } else if (t < (capitale ? 0.94 : 0.76)) {
          nom = Article(base, genre);
        } else {
          // A second draw; inland towns below 0.25 fall into the "-les-Bains" band.
          const double q = s.Réel();
          if (p.côtière && q < 0.25) nom = base + "-sur-Mer";
          else if (q < 0.40) nom = base + "-les-Bains";
          else if (q < 0.55) nom = base + (genre == kFém ? "-la-Vieille" : genre == kMasc ? "-le-Vieux" : "-les-Vieux");
          else if (q < 0.70) nom = base + "-le-Château";
          else if (q < 0.80) nom = base + "-l'Abbaye";
          else if (q < 0.90) nom = base + "-en-" + pays.régions[p.région].nom;
          else nom = base + (genre == kFém ? "-la-Grande" : genre == kMasc ? "-le-Grand" : "-les-Granges");
        }
        // Rejects a town built on a region name with a space, such as a "Comté de" name.
        if (nom.find(' ') != std::string::npos && nom.find("-en-") != std::string::npos) continue;
        if (!g.Prendre(nom)) continue;
        // Slot 0 is the capital, 1 and 2 the other towns.
        p.villes[k].nom = nom;
        break;
      }
    }
  }
  return true;
}

}  // namespace orvane::carte
