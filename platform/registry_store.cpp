#include "platform/registry_store.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <utility>

#include "platform/files.h"
#include "platform/text.h"

namespace orvane {
namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, MagasinRegistre::kNombreRacines> kNomsRacines = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",     "HKEY_LOCAL_MACHINE",
    "HKEY_USERS",        "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG"};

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

bool MêmeNom(std::string_view a, std::string_view b) {
  return a == b || texte::UCase(a) == texte::UCase(b);
}

// Length of the valid UTF-8 sequence at s[i], 0 when the byte there starts none.
std::size_t SéquenceValide(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  std::size_t n;
  char32_t v;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2, v = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3, v = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, v = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    v = (v << 6) | (b & 0x3F);
  }
  if ((n == 3 && (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF))) || (n == 4 && (v < 0x10000 || v > 0x10FFFF)))
    return 0;
  return n;
}

bool Utf8Valide(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = SéquenceValide(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool EstBlanc(char c) { return c == ' ' || c == '\t'; }

bool NomDeCléValide(std::string_view nom) {
  if (nom.empty() || !Utf8Valide(nom) || texte::Len(nom) > kLongueurNomClé) return false;
  for (char c : nom)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\') return false;
  return true;
}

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
    const std::size_t n = SéquenceValide(s, i);
    const char c = s[i];
    const auto u = static_cast<unsigned char>(c);
    const bool premier = i == 0, dernier = i + 1 == s.size();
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
    if (++i == brut.size()) return false;
    switch (const char c = brut[i]) {
      case '\\': case ' ': case '=': case '@': case ';': case '#': case '[': case ']':
        out += c;
        break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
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
    if (ligne[i] == '\\') ++i;
    else if (ligne[i] == '=') return i;
  }
  return std::string_view::npos;
}

std::string Horodatage() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

// ---- the tree ----

struct MagasinRegistre::Clé {
  std::string nom;
  std::vector<std::pair<std::string, std::string>> valeurs;
  std::vector<std::unique_ptr<Clé>> sousClés;

  Clé* SousClé(std::string_view n) const {
    for (const auto& s : sousClés)
      if (MêmeNom(s->nom, n)) return s.get();
    return nullptr;
  }
  Clé& SousCléOuNouvelle(std::string_view n) {
    if (Clé* s = SousClé(n)) return *s;
    sousClés.push_back(std::make_unique<Clé>());
    sousClés.back()->nom = std::string(n);
    return *sousClés.back();
  }
  std::pair<std::string, std::string>* Valeur(std::string_view n) {
    for (auto& v : valeurs)
      if (MêmeNom(v.first, n)) return &v;
    return nullptr;
  }
};

struct MagasinRegistre::Lecture {
  bool lisible = true;     // false: the file exists but cannot be read; it must not be replaced
  bool endommagé = false;  // some lines were left out
  std::string contenu;
  std::vector<std::string> dommages;
  std::array<Clé, kNombreRacines> racines;
};

namespace {

using Clé = MagasinRegistre::Clé;

void Analyser(std::string_view contenu, std::array<Clé, MagasinRegistre::kNombreRacines>& racines,
              std::vector<std::string>& dommages) {
  Clé* courante = nullptr;
  bool dansSectionEndommagée = false;
  std::size_t numéro = 0;
  std::size_t début = 0;
  while (début < contenu.size()) {
    std::size_t fin = contenu.find('\n', début);
    if (fin == std::string_view::npos) fin = contenu.size();
    std::string_view ligne = contenu.substr(début, fin - début);
    début = fin + 1;
    ++numéro;
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    while (!ligne.empty() && EstBlanc(ligne.front())) ligne.remove_prefix(1);
    if (ligne.empty() || ligne.front() == ';' || ligne.front() == '#') continue;
    const std::string où = "ligne " + std::to_string(numéro);

    if (ligne.front() == '[') {
      courante = nullptr;
      dansSectionEndommagée = true;
      const std::size_t fermeture = ligne.rfind(']');
      if (fermeture == std::string_view::npos ||
          SansBlancs(ligne.substr(fermeture + 1)).size() != 0) {
        dommages.push_back(où + " : en-tête de section mal formé, section ignorée");
        continue;
      }
      const std::string_view chemin = ligne.substr(1, fermeture - 1);
      const auto parts = Découper(chemin);
      const int racine = MagasinRegistre::Racine(parts[0]);
      bool valide = racine != 0;
      for (std::size_t k = 1; valide && k < parts.size(); ++k) valide = NomDeCléValide(parts[k]);
      if (!valide) {
        dommages.push_back(où + " : clé illisible, section ignorée");
        continue;
      }
      Clé* c = &racines[static_cast<std::size_t>(IndiceRacine(racine))];
      for (std::size_t k = 1; k < parts.size(); ++k) c = &c->SousCléOuNouvelle(parts[k]);
      courante = c;
      dansSectionEndommagée = false;
      continue;
    }

    if (!courante) {
      if (!dansSectionEndommagée) dommages.push_back(où + " : valeur hors de toute section, ignorée");
      else dommages.push_back(où + " : valeur d'une section illisible, ignorée");
      continue;
    }
    const std::size_t égal = Séparateur(ligne);
    std::string nom, valeur;
    if (!Utf8Valide(ligne) || égal == std::string_view::npos) {
      dommages.push_back(où + " : ligne illisible, ignorée");
      continue;
    }
    const std::string_view nomBrut = SansBlancs(ligne.substr(0, égal));
    if (nomBrut.empty() || !Décoder(nomBrut, nom) || !Décoder(SansBlancs(ligne.substr(égal + 1)), valeur)) {
      dommages.push_back(où + " : ligne illisible, ignorée");
      continue;
    }
    if (nomBrut == "@") nom.clear();
    if (auto* v = courante->Valeur(nom)) {
      // The later line wins; the copy kept aside holds the earlier one.
      dommages.push_back(où + " : valeur \"" + nom + "\" en double, la dernière l'emporte");
      v->second = std::move(valeur);
    } else {
      courante->valeurs.emplace_back(std::move(nom), std::move(valeur));
    }
  }
}

void Sérialiser(const Clé& c, const std::string& chemin, bool racine, std::string& out) {
  if (!c.valeurs.empty() || (!racine && c.sousClés.empty())) {
    out += '[' + chemin + "]\n";
    for (const auto& [nom, valeur] : c.valeurs)
      out += (nom.empty() ? std::string("@") : Encoder(nom, true)) + '=' + Encoder(valeur, false) + '\n';
    out += '\n';
  }
  for (const auto& s : c.sousClés) Sérialiser(*s, chemin + '\\' + s->nom, false, out);
}

std::string Sérialiser(const std::array<Clé, MagasinRegistre::kNombreRacines>& racines) {
  std::string out =
      "; Réglages de L'Orvane et ses provinces, en UTF-8.\n"
      "; Une section [clé] par clé, une ligne nom=valeur par valeur ; @ est la valeur par défaut.\n"
      "; Dans les noms et les valeurs : \\\\ barre oblique inverse, \\n saut de ligne, \\= signe égal,\n"
      "; \\  espace au bord, \\xHH octet.\n\n";
  for (std::size_t k = 0; k < racines.size(); ++k) Sérialiser(racines[k], kNomsRacines[k], true, out);
  return out;
}

}  // namespace

// ---- the store ----

std::string MagasinRegistre::NomRacine(int32_t racine) {
  const int k = IndiceRacine(racine);
  return k < 0 ? std::string() : std::string(kNomsRacines[static_cast<std::size_t>(k)]);
}

int32_t MagasinRegistre::Racine(std::string_view nom) {
  const std::string u = texte::UCase(nom);
  for (std::size_t k = 0; k < kNomsRacines.size(); ++k)
    if (u == kNomsRacines[k]) return static_cast<int32_t>(0x80000000u + k);
  return 0;
}

std::string MagasinRegistre::FichierParDéfaut() {
  return fichiers::DossierConfiguration() + "/orvane/registre.txt";
}

MagasinRegistre::MagasinRegistre(std::string fichier) : fichier_(std::move(fichier)) {}
MagasinRegistre::~MagasinRegistre() = default;

void MagasinRegistre::Avertir(std::string message) {
  std::cerr << "orvane: " << message << '\n';
  if (avertissements_.size() < 200) avertissements_.push_back(std::move(message));
}

MagasinRegistre::Lecture MagasinRegistre::LireFichier() {
  Lecture l;
  std::error_code ec;
  const auto état = fs::status(fichier_, ec);
  if (ec || !fs::exists(état)) return l;  // no file yet: an empty registry
  if (!fs::is_regular_file(état) || fs::file_size(fichier_, ec) > kTailleMaximale || ec) {
    l.lisible = false;
  } else if (auto contenu = fichiers::Lire(fichier_)) {
    l.contenu = std::move(*contenu);
  } else {
    l.lisible = false;
  }
  if (!l.lisible) {
    if (dernierDommage_ != "\x01illisible") {
      dernierDommage_ = "\x01illisible";
      Avertir(fichier_ + " ne peut pas être lu : les réglages ne seront ni lus ni enregistrés");
    }
    return l;
  }
  Analyser(l.contenu, l.racines, l.dommages);
  l.endommagé = !l.dommages.empty();
  if (l.endommagé && l.contenu != dernierDommage_) {
    dernierDommage_ = l.contenu;
    for (const auto& d : l.dommages) Avertir(fichier_ + ", " + d);
  }
  return l;
}

bool MagasinRegistre::GarderCopie(const std::string& contenu) {
  const std::string base = fichier_ + ".endommagé-" + Horodatage();
  std::string copie = base;
  for (int k = 2; fs::exists(fs::symlink_status(copie)) && k < 1000; ++k) copie = base + "-" + std::to_string(k);
  if (fs::exists(fs::symlink_status(copie)) || !fichiers::Remplacer(copie, contenu)) {
    Avertir(fichier_ + " est endommagé et n'a pas pu être mis de côté : il n'est pas réécrit");
    return false;
  }
  Avertir(fichier_ + " était endommagé ; son contenu d'origine est gardé dans " + copie);
  return true;
}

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

  Lecture l = LireFichier();
  RésultatRegistre r = RésultatRegistre::Refusé;
  if (l.lisible) {
    bool écrire = false;
    r = change(l, écrire);
    if (r == RésultatRegistre::Succès && écrire) {
      if (l.endommagé && !GarderCopie(l.contenu)) {
        r = RésultatRegistre::Refusé;
      } else if (!fichiers::Remplacer(fichier_, Sérialiser(l.racines))) {
        Avertir(fichier_ + " ne peut pas être écrit : réglage non enregistré");
        r = RésultatRegistre::Refusé;
      }
    }
  }
  return r;
}

const MagasinRegistre::Poignée* MagasinRegistre::PoignéeDe(int32_t h) const {
  const auto it = poignées_.find(h);
  return it == poignées_.end() ? nullptr : &it->second;
}

MagasinRegistre::Clé* MagasinRegistre::Trouver(Lecture& l, const Poignée& p) {
  Clé* c = &l.racines[static_cast<std::size_t>(IndiceRacine(p.racine))];
  for (const auto& n : p.niveaux)
    if (!(c = c->SousClé(n))) return nullptr;
  return c;
}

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
  Lecture l = LireFichier();
  Clé* c = Trouver(l, p);
  if (!c) return RésultatRegistre::Introuvable;
  if (!nom.empty()) {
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
  if (p.racine != HKEY_CURRENT_USER) return RésultatRegistre::Refusé;
  std::vector<std::string_view> niveaux;
  if (!chemin.empty()) niveaux = Découper(chemin);
  for (std::string_view n : niveaux)
    if (!NomDeCléValide(n)) return RésultatRegistre::Refusé;

  // An existing key is only opened: nothing to write, no lock to take.
  if (Ouvrir(parent, chemin, h) == RésultatRegistre::Succès) return RésultatRegistre::Succès;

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

RésultatRegistre MagasinRegistre::Lire(int32_t h, std::string_view nom, std::string& valeur) {
  const Poignée* p = PoignéeDe(h);
  if (!p) return RésultatRegistre::PoignéeInvalide;
  Lecture l = LireFichier();
  Clé* c = Trouver(l, *p);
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
      écrire = v->second != valeur;
      v->second = std::string(valeur);
    } else {
      écrire = true;
      c->valeurs.emplace_back(std::string(nom), std::string(valeur));
    }
    return RésultatRegistre::Succès;
  });
}

RésultatRegistre MagasinRegistre::ValeurNuméro(int32_t h, uint32_t index, std::string& nom,
                                                std::string& valeur) {
  const Poignée* p = PoignéeDe(h);
  if (!p) return RésultatRegistre::PoignéeInvalide;
  Lecture l = LireFichier();
  Clé* c = Trouver(l, *p);
  if (!c) return RésultatRegistre::Introuvable;
  if (index >= c->valeurs.size()) return RésultatRegistre::Fin;
  nom = c->valeurs[index].first;
  valeur = c->valeurs[index].second;
  return RésultatRegistre::Succès;
}

RésultatRegistre MagasinRegistre::SousCléNuméro(int32_t h, uint32_t index, std::string& nom) {
  const Poignée* p = PoignéeDe(h);
  if (!p) return RésultatRegistre::PoignéeInvalide;
  Lecture l = LireFichier();
  Clé* c = Trouver(l, *p);
  if (!c) return RésultatRegistre::Introuvable;
  if (index >= c->sousClés.size()) return RésultatRegistre::Fin;
  nom = c->sousClés[index]->nom;
  return RésultatRegistre::Succès;
}

RésultatRegistre MagasinRegistre::Fermer(int32_t h) {
  if (IndiceRacine(h) >= 0) return RésultatRegistre::Succès;
  return poignées_.erase(h) ? RésultatRegistre::Succès : RésultatRegistre::PoignéeInvalide;
}

}  // namespace orvane
