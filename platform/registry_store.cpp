/*
 * Keeps a registry of keys and string values in one UTF-8 text file under six fixed roots, with
 * one [path] section per key and one escaped name=value line per value. Each call first passes
 * through Actualiser. It reuses the parsed tree while the file's identity shows no change, and
 * otherwise parses the file into a new Lecture. Handles are integers mapped to a root plus key
 * names, resolved against the current tree on each call. Changes go through Modifier: take the
 * lock, read afresh, change the tree, rewrite the whole file.
 */
#include "platform/registry_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/files.h"
#include "platform/text.h"

namespace orvane {
namespace fs = std::filesystem;

namespace {

// The index of a name here is its root handle minus 0x80000000, for both IndiceRacine and Racine.
constexpr std::array<const char*, MagasinRegistre::kNombreRacines> kNomsRacines = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",     "HKEY_LOCAL_MACHINE",
    "HKEY_USERS",        "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG"};

// For example, 0x80000001 gives 1, which is HKEY_CURRENT_USER. Any other value, including every
// positive handle from NouvellePoignée, gives -1.
int IndiceRacine(int32_t h) {
  const auto u = static_cast<uint32_t>(h);
  return (u >= 0x80000000u && u < 0x80000000u + kNomsRacines.size()) ? static_cast<int>(u - 0x80000000u) : -1;
}

// A file this large is not ours: read nothing from it and never replace it.
constexpr std::uintmax_t kTailleMaximale = 16u << 20;
// How long a change waits for another program to finish its own.
constexpr auto kAttenteVerrou = std::chrono::seconds(5);
// Key names longer than this are refused, as the classic registry does.
constexpr std::size_t kLongueurNomClé = 255;
// A damaged file reports this many lines, then how many more.
constexpr std::size_t kDommagesDétaillés = 20;
// A change of the file within this time of its last reading may have left its size and dates as
// they were (timestamps are coarse, a whole second on some file systems): its content is compared.
constexpr int64_t kMargeHorodatageNs = 2'000'000'000;

// The form under which names compare: letter case folded where the bytes are text, any other byte
// kept as it is, so that two distinct undecodable names stay distinct.
std::string Plier(std::string_view s) {
  if (texte::EstUtf8(s)) return texte::UCase(s);
  std::string out;
  std::size_t début = 0;
  // Runs of valid UTF-8 are upper-cased, and each invalid byte is kept raw between them. For
  // example, "a\xFFb" folds to "A\xFFB".
  for (std::size_t i = 0; i < s.size();) {
    if (const std::size_t n = texte::SéquenceUtf8(s, i)) {
      i += n;
      continue;
    }
    out += texte::UCase(s.substr(début, i - début));
    out += s[i];
    début = ++i;
  }
  return out + texte::UCase(s.substr(début));
}

bool MêmeNom(std::string_view a, std::string_view b) { return Plier(a) == Plier(b); }

bool EstBlanc(char c) { return c == ' ' || c == '\t'; }

bool NomDeCléValide(std::string_view nom) {
  if (nom.empty() || !texte::EstUtf8(nom)) return false;
  std::size_t caractères = 0;
  for (char c : nom) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '\\') return false;
    // Only bytes that are not continuation bytes are counted, so the limit of 255 applies to
    // characters, not bytes.
    caractères += (u & 0xC0) != 0x80;
  }
  return caractères <= kLongueurNomClé;
}

// An empty path gives one empty part, and a trailing backslash gives an empty last part. Both are
// refused by NomDeCléValide wherever names are checked.
std::vector<std::string_view> Découper(std::string_view chemin) {
  std::vector<std::string_view> parts;
  std::size_t début = 0;
  for (;;) {
    const std::size_t fin = chemin.find('\\', début);
    parts.push_back(chemin.substr(début, fin == std::string_view::npos ? std::string_view::npos : fin - début));
    if (fin == std::string_view::npos) return parts;
    début = fin + 1;
  }
}

// ---- escaping of names and values ----

std::string Encoder(std::string_view s, bool nom) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size() + 8);
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = texte::SéquenceUtf8(s, i);
    const char c = s[i];
    const auto u = static_cast<unsigned char>(c);
    const bool premier = i == 0, dernier = i + 1 == s.size();
    // An n of 0 means the byte at i does not start a valid UTF-8 sequence. Such bytes and control
    // bytes become escapes, so the file stays valid text.
    if (n == 0 || u < 0x20 || u == 0x7F) {
      if (c == '\n') out += "\\n";
      else if (c == '\r') out += "\\r";
      else if (c == '\t') out += "\\t";
      else out += {'\\', 'x', kHex[u >> 4], kHex[u & 15]};
      ++i;
      continue;
    }
    if (c == '\\') out += "\\\\";
    else if (c == ' ' && (premier || dernier)) out += "\\ ";
    else if (nom && c == '=') out += "\\=";
    else if (nom && premier && (c == '@' || c == ';' || c == '#' || c == '[')) out += {'\\', c};
    else out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

int ValeurHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Without the blanks around it that no backslash protects.
std::string_view SansBlancs(std::string_view brut) {
  while (!brut.empty() && EstBlanc(brut.front())) brut.remove_prefix(1);
  while (!brut.empty() && EstBlanc(brut.back())) {
    std::size_t barres = 0;
    for (std::size_t k = brut.size() - 1; k > 0 && brut[k - 1] == '\\'; --k) ++barres;
    if (barres % 2 == 1) break;
    brut.remove_suffix(1);
  }
  return brut;
}

bool Décoder(std::string_view brut, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < brut.size(); ++i) {
    if (brut[i] != '\\') {
      out += brut[i];
      continue;
    }
    // A backslash at the very end of a field has nothing to escape, so the field is refused.
    if (++i == brut.size()) return false;
    switch (const char c = brut[i]) {
      case '\\': case ' ': case '=': case '@': case ';': case '#': case '[': case ']':
        out += c;
        break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        // Here i is on the 'x', so two more characters are needed. "\x4" at the end of a field is
        // refused.
        if (i + 2 >= brut.size()) return false;
        const int h = ValeurHex(brut[i + 1]), l = ValeurHex(brut[i + 2]);
        if (h < 0 || l < 0) return false;
        out += static_cast<char>(h * 16 + l);
        i += 2;
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

// The first "=" that no backslash protects.
std::size_t Séparateur(std::string_view ligne) {
  for (std::size_t i = 0; i < ligne.size(); ++i) {
    // The character after a backslash is skipped, so an escaped "=" is never taken as the
    // separator.
    if (ligne[i] == '\\') ++i;
    else if (ligne[i] == '=') return i;
  }
  return std::string_view::npos;
}

int64_t Ns(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

int64_t MaintenantNs() {
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return Ns(t);
}

// What tells one state of the file from another without reading it.
struct Identité {
  bool existe = false;
  bool régulier = false;
  dev_t disque = 0;
  ino_t inode = 0;
  off_t taille = 0;
  int64_t modifié = 0, changé = 0;
  bool operator==(const Identité&) const = default;
};

Identité IdentitéDe(const struct stat& st) {
  Identité id;
  id.existe = true;
  id.régulier = S_ISREG(st.st_mode);
  id.disque = st.st_dev;
  id.inode = st.st_ino;
  id.taille = st.st_size;
  id.modifié = Ns(st.st_mtim);
  id.changé = Ns(st.st_ctim);
  return id;
}

Identité IdentitéDe(const std::string& fichier) {
  struct stat st {};
  if (::stat(fichier.c_str(), &st) == 0) return IdentitéDe(st);
  Identité id;
  // Anything but "no such file" makes the file unreadable, never an empty registry.
  id.existe = errno != ENOENT && errno != ENOTDIR;
  return id;
}

// The content of the file and the identity of that very content, read from one descriptor; no
// content when the file is not a regular file of an acceptable size.
std::optional<std::string> LireAvecIdentité(const std::string& fichier, Identité& id) {
  struct stat st {};
  std::optional<std::string> contenu = fichiers::Lire(fichier, kTailleMaximale, st);
  // A zero st_mode means the read did not fill st. The identity then comes from a separate stat of
  // the path.
  id = st.st_mode != 0 ? IdentitéDe(st) : IdentitéDe(fichier);
  return contenu;
}

std::string Horodatage() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// ---- the tree ----

// Names are found by a walk while a key holds few of them, through an index once it holds many.
template <class Élément, class NomDe>
class Noms {
 public:
  // Lookups compare folded names both ways, so "Jeu" finds a key stored as "JEU".
  Élément* Trouver(std::vector<Élément>& éléments, std::string_view n, NomDe nomDe) const {
    if (index_) {
      const auto it = index_->find(Plier(n));
      return it == index_->end() ? nullptr : &éléments[it->second];
    }
    for (auto& e : éléments)
      if (MêmeNom(nomDe(e), n)) return &e;
    return nullptr;
  }
  // After éléments.push_back of a name Trouver did not find.
  void Ajouté(const std::vector<Élément>& éléments, NomDe nomDe) {
    if (index_) {
      index_->emplace(Plier(nomDe(éléments.back())), éléments.size() - 1);
    } else if (éléments.size() > kSeuil) {
      index_ = std::make_unique<std::unordered_map<std::string, std::size_t>>();
      for (std::size_t k = 0; k < éléments.size(); ++k) index_->emplace(Plier(nomDe(éléments[k])), k);
    }
  }

 private:
  static constexpr std::size_t kSeuil = 8;
  std::unique_ptr<std::unordered_map<std::string, std::size_t>> index_;  // by folded name
};

struct NomDeValeur {
  const std::string& operator()(const std::pair<std::string, std::string>& v) const { return v.first; }
};
struct NomDeSousClé {
  template <class P>
  const std::string& operator()(const P& c) const { return c->nom; }
};

}  // namespace

// Sub-keys are held through unique_ptr, so a Clé* stays valid while sibling vectors grow. Analyser
// relies on this when it keeps courante across later sections.
struct MagasinRegistre::Clé {
  std::string nom;
  std::vector<std::pair<std::string, std::string>> valeurs;  // in the order of creation
  std::vector<std::unique_ptr<Clé>> sousClés;
  Noms<std::pair<std::string, std::string>, NomDeValeur> nomsValeurs;
  Noms<std::unique_ptr<Clé>, NomDeSousClé> nomsSousClés;

  Clé* SousClé(std::string_view n) {
    auto* s = nomsSousClés.Trouver(sousClés, n, {});
    return s ? s->get() : nullptr;
  }
  Clé& SousCléOuNouvelle(std::string_view n) {
    if (Clé* s = SousClé(n)) return *s;
    sousClés.push_back(std::make_unique<Clé>());
    // A key keeps the spelling it was first created with. Later lookups ignore letter case.
    sousClés.back()->nom = std::string(n);
    nomsSousClés.Ajouté(sousClés, {});
    return *sousClés.back();
  }
  std::pair<std::string, std::string>* Valeur(std::string_view n) { return nomsValeurs.Trouver(valeurs, n, {}); }
  // False when the value already existed; it is then left as it was.
  bool AjouterValeur(std::string nom, std::string valeur) {
    if (Valeur(nom)) return false;
    valeurs.emplace_back(std::move(nom), std::move(valeur));
    nomsValeurs.Ajouté(valeurs, {});
    return true;
  }
};

struct MagasinRegistre::Lecture {
  bool lisible = true;     // false: the file exists but cannot be read; it must not be replaced
  bool endommagé = false;  // some lines were left out
  std::string contenu;
  std::vector<std::string> dommages;
  std::array<Clé, kNombreRacines> racines;
  Identité identité;      // of the file this content was read from or written to
  int64_t vérifiéeÀ = 0;  // when the content was known to match the file
};

namespace {

using Clé = MagasinRegistre::Clé;

void Analyser(std::string_view contenu, std::array<Clé, MagasinRegistre::kNombreRacines>& racines,
              std::vector<std::string>& dommages) {
  std::size_t autres = 0;
  // The first 20 problems are kept in detail, and the rest are only counted for the final summary
  // line.
  auto signaler = [&](std::size_t numéro, std::string_view quoi) {
    if (dommages.size() < kDommagesDétaillés)
      dommages.push_back("ligne " + std::to_string(numéro) + " : " + std::string(quoi));
    else ++autres;
  };
  Clé* courante = nullptr;
  bool dansSectionEndommagée = false;
  std::size_t numéro = 0;
  std::size_t début = 0;
  std::vector<std::string_view> parts;
  while (début < contenu.size()) {
    std::size_t fin = contenu.find('\n', début);
    if (fin == std::string_view::npos) fin = contenu.size();
    std::string_view ligne = contenu.substr(début, fin - début);
    début = fin + 1;
    ++numéro;
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    while (!ligne.empty() && EstBlanc(ligne.front())) ligne.remove_prefix(1);
    if (ligne.empty() || ligne.front() == ';' || ligne.front() == '#') continue;

    if (ligne.front() == '[') {
      // Cleared before the header is checked, so values after a bad header are reported instead of
      // landing in the previous section.
      courante = nullptr;
      dansSectionEndommagée = true;
      // The last ']' closes the header, so a key name may contain ']'. Anything but blanks after
      // it makes the header malformed.
      const std::size_t fermeture = ligne.rfind(']');
      if (fermeture == std::string_view::npos ||
          SansBlancs(ligne.substr(fermeture + 1)).size() != 0) {
        signaler(numéro, "en-tête de section mal formé, section ignorée");
        continue;
      }
      const std::string_view chemin = ligne.substr(1, fermeture - 1);
      // The backslashes count the levels below the root: "HKEY_CURRENT_USER\A\B" has depth 2. This
      // is checked before splitting.
      if (static_cast<std::size_t>(std::count(chemin.begin(), chemin.end(), '\\')) >
          MagasinRegistre::kProfondeurMaximale) {
        signaler(numéro, "clé trop profonde, section ignorée");
        continue;
      }
      parts = Découper(chemin);
      // Racine returns 0 for a name that is no root.
      const int racine = MagasinRegistre::Racine(parts[0]);
      bool valide = racine != 0;
      for (std::size_t k = 1; valide && k < parts.size(); ++k) valide = NomDeCléValide(parts[k]);
      if (!valide) {
        signaler(numéro, "clé illisible, section ignorée");
        continue;
      }
      Clé* c = &racines[static_cast<std::size_t>(IndiceRacine(racine))];
      // Missing ancestors are created on the way, so a section for a deep key is enough to make
      // its parents exist.
      for (std::size_t k = 1; k < parts.size(); ++k) c = &c->SousCléOuNouvelle(parts[k]);
      courante = c;
      dansSectionEndommagée = false;
      continue;
    }

    if (!courante) {
      signaler(numéro, dansSectionEndommagée ? "valeur d'une section illisible, ignorée"
                                             : "valeur hors de toute section, ignorée");
      continue;
    }
    const std::size_t égal = Séparateur(ligne);
    std::string nom, valeur;
    if (!texte::EstUtf8(ligne) || égal == std::string_view::npos) {
      signaler(numéro, "ligne illisible, ignorée");
      continue;
    }
    const std::string_view nomBrut = SansBlancs(ligne.substr(0, égal));
    // An empty raw name is refused. The default value is written as a bare "@", and the next line
    // turns it into the empty name. An escaped "\@" does not match, so it stays a value literally
    // named "@".
    if (nomBrut.empty() || !Décoder(nomBrut, nom) || !Décoder(SansBlancs(ligne.substr(égal + 1)), valeur)) {
      signaler(numéro, "ligne illisible, ignorée");
      continue;
    }
    if (nomBrut == "@") nom.clear();
    if (auto* v = courante->Valeur(nom)) {
      // The later line wins; the copy kept aside holds the earlier one.
      signaler(numéro, "valeur \"" + nom + "\" en double, la dernière l'emporte");
      v->second = std::move(valeur);
    } else {
      courante->AjouterValeur(std::move(nom), std::move(valeur));
    }
  }
  if (autres > 0) dommages.push_back("et " + std::to_string(autres) + " autres lignes ignorées");
}

// Depth first, in the order of creation, with one path grown and cut back as the walk goes.
void Sérialiser(const Clé& racine, std::string_view nomRacine, std::string& out) {
  struct Étape {
    const Clé* clé;
    std::size_t suivante;   // the next sub-key to visit
    std::size_t longueur;   // of the path up to this key
  };
  std::string chemin(nomRacine);
  std::vector<Étape> pile{{&racine, 0, chemin.size()}};
  auto section = [&](const Clé& c, bool estRacine) {
    // A key with no values is skipped when it is a root, or when its sub-keys' sections will
    // recreate it on reading. A leaf with no values still gets an empty section, so it survives.
    if (c.valeurs.empty() && (estRacine || !c.sousClés.empty())) return;
    out += '[' + chemin + "]\n";
    for (const auto& [nom, valeur] : c.valeurs)
      out += (nom.empty() ? std::string("@") : Encoder(nom, true)) + '=' + Encoder(valeur, false) + '\n';
    out += '\n';
  };
  section(racine, true);
  while (!pile.empty()) {
    Étape& e = pile.back();
    if (e.suivante == e.clé->sousClés.size()) {
      pile.pop_back();
      continue;
    }
    const Clé& s = *e.clé->sousClés[e.suivante++];
    chemin.resize(e.longueur);
    chemin += '\\';
    chemin += s.nom;
    section(s, false);
    pile.push_back({&s, 0, chemin.size()});
  }
}

std::string Sérialiser(const std::array<Clé, MagasinRegistre::kNombreRacines>& racines) {
  // Every header line starts with ';', so Analyser skips it as a comment.
  std::string out =
      "; Réglages de L'Orvane et ses provinces, en UTF-8.\n"
      "; Une section [clé] par clé, une ligne nom=valeur par valeur ; @ est la valeur par défaut.\n"
      "; Dans les noms et les valeurs : \\\\ barre oblique inverse, \\n saut de ligne, \\= signe égal,\n"
      "; \\  espace au bord, \\xHH octet.\n\n";
  for (std::size_t k = 0; k < racines.size(); ++k) Sérialiser(racines[k], kNomsRacines[k], out);
  return out;
}

}  // namespace

// ---- the store ----

int32_t MagasinRegistre::Racine(std::string_view nom) {
  for (std::size_t k = 0; k < kNomsRacines.size(); ++k)
    if (MêmeNom(nom, kNomsRacines[k])) return static_cast<int32_t>(0x80000000u + k);
  return 0;
}

std::string MagasinRegistre::FichierParDéfaut() {
  return fichiers::DossierConfiguration() + "/orvane/registre.txt";
}

MagasinRegistre::MagasinRegistre(std::string fichier) : fichier_(std::move(fichier)) {}
MagasinRegistre::~MagasinRegistre() = default;

void MagasinRegistre::Avertir(std::string message) {
  std::cerr << "orvane: " << message << '\n';
  // Every warning reaches stderr, but only the first 200 are kept in the list.
  if (avertissements_.size() < 200) avertissements_.push_back(std::move(message));
}

MagasinRegistre::Lecture& MagasinRegistre::Actualiser() {
  // Taken first: a change made while the file is read then falls within the margin.
  const int64_t maintenant = MaintenantNs();
  const Identité id = IdentitéDe(fichier_);
  // The tree is reused only when the identity matches and the last change came more than 2 s
  // before the check. A change at 10.0 s checked at 12.5 s is reused, while one checked at 11.5 s
  // is read again.
  if (lecture_ && lecture_->identité == id && id.changé + kMargeHorodatageNs < lecture_->vérifiéeÀ) return *lecture_;

  auto l = std::make_unique<Lecture>();
  l->vérifiéeÀ = maintenant;
  l->identité = id;
  if (id.existe) {  // no file yet: an empty registry
    std::optional<std::string> contenu = LireAvecIdentité(fichier_, l->identité);
    if (!contenu && l->identité.existe) {
      l->lisible = false;
      // The marker makes the warning appear once while the file stays unreadable, rather than on
      // every call.
      if (dernierDommage_ != "\x01illisible") {
        dernierDommage_ = "\x01illisible";
        Avertir(fichier_ + " ne peut pas être lu : les réglages ne seront ni lus ni enregistrés");
      }
      lecture_ = std::move(l);
      return *lecture_;
    }
    // When the bytes are the same, the tree parsed before is kept and only its identity and check
    // time are refreshed.
    if (contenu && lecture_ && lecture_->lisible && *contenu == lecture_->contenu) {
      lecture_->identité = l->identité;
      lecture_->vérifiéeÀ = maintenant;
      return *lecture_;
    }
    if (contenu) l->contenu = std::move(*contenu);  // else removed since: an empty registry
  }
  Analyser(l->contenu, l->racines, l->dommages);
  l->endommagé = !l->dommages.empty();
  // Damage is reported once for each distinct damaged content, not again on every reading of the
  // same file.
  if (l->endommagé && l->contenu != dernierDommage_) {
    dernierDommage_ = l->contenu;
    for (const auto& d : l->dommages) Avertir(fichier_ + ", " + d);
  }
  lecture_ = std::move(l);
  return *lecture_;
}

bool MagasinRegistre::GarderCopie(const std::string& contenu) {
  const std::string base = fichier_ + ".endommagé-" + Horodatage();
  std::string copie = base;
  // symlink_status counts a dangling link as existing. Names with -2 up to -999 are tried, and an
  // existing file is never overwritten.
  for (int k = 2; fs::exists(fs::symlink_status(copie)) && k < 1000; ++k) copie = base + "-" + std::to_string(k);
  if (fs::exists(fs::symlink_status(copie)) || !fichiers::Remplacer(copie, contenu)) {
    Avertir(fichier_ + " est endommagé et n'a pas pu être mis de côté : il n'est pas réécrit");
    return false;
  }
  Avertir(fichier_ + " était endommagé ; son contenu d'origine est gardé dans " + copie);
  return true;
}

// The steps run in a fixed order. First the folder and the lock, then a fresh reading under that
// lock, so the change applies to what the file holds now. Then the change, which edits the tree in
// place and sets écrire, and finally one rewrite of the whole file.
template <class F>
RésultatRegistre MagasinRegistre::Modifier(F&& change) {
  const fs::path cible(fichier_);
  if (cible.has_parent_path() && !fichiers::CréerDossier(cible.parent_path().string())) {
    Avertir("le dossier de " + fichier_ + " ne peut pas être créé : réglage non enregistré");
    return RésultatRegistre::Refusé;
  }
  const std::string verrou = fichier_ + ".verrou";
  const fichiers::Verrou tenu(verrou, kAttenteVerrou);
  if (tenu.état() == fichiers::Verrou::Etat::Impossible) {
    Avertir(verrou + " ne peut pas être ouvert : réglage non enregistré");
    return RésultatRegistre::Refusé;
  }
  if (!tenu.Tenu()) {
    Avertir(fichier_ + " est tenu par un autre programme : réglage non enregistré");
    return RésultatRegistre::Refusé;
  }

  Lecture& l = Actualiser();
  RésultatRegistre r = RésultatRegistre::Refusé;
  if (l.lisible) {
    bool écrire = false;
    r = change(l, écrire);
    if (r == RésultatRegistre::Succès && écrire) {
      // The tree now holds the change: it is kept only once the file holds it too.
      const int64_t avant = MaintenantNs();
      std::string contenu = Sérialiser(l.racines);
      if (contenu.size() > kTailleMaximale) {
        Avertir(fichier_ + " deviendrait trop grand : réglage non enregistré");
        r = RésultatRegistre::Refusé;
      } else if (l.endommagé && !GarderCopie(l.contenu)) {
        r = RésultatRegistre::Refusé;
      } else if (!fichiers::Remplacer(fichier_, contenu)) {
        Avertir(fichier_ + " ne peut pas être écrit : réglage non enregistré");
        r = RésultatRegistre::Refusé;
      }
      if (r == RésultatRegistre::Succès) {
        l.contenu = std::move(contenu);
        l.dommages.clear();
        l.endommagé = false;
        // The identity is taken again after the write, so the next Actualiser sees our own file as
        // unchanged.
        l.identité = IdentitéDe(fichier_);
        l.vérifiéeÀ = avant;
      } else {
        // The tree holds a change the file does not, so it is dropped. The next call reads the
        // file again.
        lecture_.reset();
      }
    }
  }
  return r;
}

const MagasinRegistre::Poignée* MagasinRegistre::PoignéeDe(int32_t h) const {
  const auto it = poignées_.find(h);
  return it == poignées_.end() ? nullptr : &it->second;
}

// This walks the handle's path from its root. It returns nullptr when a key along the path is no
// longer in the current tree, for example after another program edited the file.
MagasinRegistre::Clé* MagasinRegistre::Trouver(Lecture& l, const Poignée& p) {
  Clé* c = &l.racines[static_cast<std::size_t>(IndiceRacine(p.racine))];
  for (const auto& n : p.niveaux)
    if (!(c = c->SousClé(n))) return nullptr;
  return c;
}

// Ids in use are skipped, and counting wraps from INT32_MAX to 1. Handles are therefore positive
// and never equal a root handle, which is negative as an int32_t.
int32_t MagasinRegistre::NouvellePoignée(Poignée p) {
  while (poignées_.count(prochaine_)) prochaine_ = prochaine_ == INT32_MAX ? 1 : prochaine_ + 1;
  const int32_t h = prochaine_;
  prochaine_ = prochaine_ == INT32_MAX ? 1 : prochaine_ + 1;
  poignées_.emplace(h, std::move(p));
  return h;
}

// Where an open or a create starts from: a root, or a key already open.
bool MagasinRegistre::Départ(int32_t parent, Poignée& p) const {
  if (IndiceRacine(parent) >= 0) {
    p.racine = parent;
    return true;
  }
  const Poignée* q = PoignéeDe(parent);
  if (q) p = *q;
  return q != nullptr;
}

RésultatRegistre MagasinRegistre::Ouvrir(int32_t parent, std::string_view nom, int32_t& h) {
  Poignée p;
  if (!Départ(parent, p)) return RésultatRegistre::PoignéeInvalide;
  Clé* c = Trouver(Actualiser(), p);
  if (!c) return RésultatRegistre::Introuvable;
  if (!nom.empty()) {
    // Each level is stored with the key's own spelling, not the one asked for, so the handle keeps
    // matching.
    for (std::string_view n : Découper(nom)) {
      if (!(c = c->SousClé(n))) return RésultatRegistre::Introuvable;
      p.niveaux.push_back(c->nom);
    }
  }
  h = NouvellePoignée(std::move(p));
  return RésultatRegistre::Succès;
}

RésultatRegistre MagasinRegistre::Créer(int32_t parent, std::string_view chemin, int32_t& h) {
  Poignée p;
  if (!Départ(parent, p)) return RésultatRegistre::PoignéeInvalide;
  // Only keys under HKEY_CURRENT_USER can be created. Depth and names are checked before any lock
  // is taken.
  if (p.racine != HKEY_CURRENT_USER) return RésultatRegistre::Refusé;
  std::vector<std::string_view> niveaux;
  if (!chemin.empty()) niveaux = Découper(chemin);
  if (p.niveaux.size() + niveaux.size() > kProfondeurMaximale) return RésultatRegistre::Refusé;
  for (std::string_view n : niveaux)
    if (!NomDeCléValide(n)) return RésultatRegistre::Refusé;

  // An existing key is only opened: nothing to write, no lock to take.
  if (Ouvrir(parent, chemin, h) == RésultatRegistre::Succès) return RésultatRegistre::Succès;

  // The path is resolved again in the tree read under the lock. A file is written only if some
  // level was still missing there, since another program may have created it meanwhile.
  const RésultatRegistre r = Modifier([&](Lecture& l, bool& écrire) {
    Clé* c = Trouver(l, p);
    if (!c) return RésultatRegistre::Introuvable;
    for (std::string_view n : niveaux) {
      if (!c->SousClé(n)) écrire = true;
      c = &c->SousCléOuNouvelle(n);
      p.niveaux.push_back(c->nom);
    }
    return RésultatRegistre::Succès;
  });
  if (r == RésultatRegistre::Succès) h = NouvellePoignée(std::move(p));
  return r;
}

// Each read goes through Actualiser, so a value changed by another program is seen on the next
// call.
RésultatRegistre MagasinRegistre::Lire(int32_t h, std::string_view nom, std::string& valeur) {
  const Poignée* p = PoignéeDe(h);
  if (!p) return RésultatRegistre::PoignéeInvalide;
  Clé* c = Trouver(Actualiser(), *p);
  if (!c) return RésultatRegistre::Introuvable;
  const auto* v = c->Valeur(nom);
  if (!v) return RésultatRegistre::Introuvable;
  valeur = v->second;
  return RésultatRegistre::Succès;
}

RésultatRegistre MagasinRegistre::Ecrire(int32_t h, std::string_view nom, std::string_view valeur) {
  const Poignée* p = PoignéeDe(h);
  if (!p) return RésultatRegistre::PoignéeInvalide;
  if (p->racine != HKEY_CURRENT_USER) return RésultatRegistre::Refusé;
  return Modifier([&](Lecture& l, bool& écrire) {
    Clé* c = Trouver(l, *p);
    if (!c) return RésultatRegistre::Introuvable;
    if (auto* v = c->Valeur(nom)) {
      // Writing the value it already holds leaves écrire false, so the file is not rewritten.
      écrire = v->second != valeur;
      v->second = std::string(valeur);
    } else {
      écrire = c->AjouterValeur(std::string(nom), std::string(valeur));
    }
    return RésultatRegistre::Succès;
  });
}

RésultatRegistre MagasinRegistre::ValeurNuméro(int32_t h, uint32_t index, std::string& nom,
                                                std::string& valeur) {
  const Poignée* p = PoignéeDe(h);
  if (!p) return RésultatRegistre::PoignéeInvalide;
  Clé* c = Trouver(Actualiser(), *p);
  if (!c) return RésultatRegistre::Introuvable;
  // Values are numbered in creation order in the current tree, so numbering restarts from the
  // file's state if the file changed between calls.
  if (index >= c->valeurs.size()) return RésultatRegistre::Fin;
  nom = c->valeurs[index].first;
  valeur = c->valeurs[index].second;
  return RésultatRegistre::Succès;
}

RésultatRegistre MagasinRegistre::SousCléNuméro(int32_t h, uint32_t index, std::string& nom) {
  const Poignée* p = PoignéeDe(h);
  if (!p) return RésultatRegistre::PoignéeInvalide;
  Clé* c = Trouver(Actualiser(), *p);
  if (!c) return RésultatRegistre::Introuvable;
  if (index >= c->sousClés.size()) return RésultatRegistre::Fin;
  nom = c->sousClés[index]->nom;
  return RésultatRegistre::Succès;
}

RésultatRegistre MagasinRegistre::Fermer(int32_t h) {
  // Root handles are not stored, so closing one always succeeds.
  if (IndiceRacine(h) >= 0) return RésultatRegistre::Succès;
  return poignées_.erase(h) ? RésultatRegistre::Succès : RésultatRegistre::PoignéeInvalide;
}

}  // namespace orvane
