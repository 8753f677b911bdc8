#include "startup/update_list.h"

#include <algorithm>
#include <vector>

#include "platform/shell.h"
#include "platform/text.h"
#include "startup/geography.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "startup/registry.h"

namespace orvane {
namespace {

constexpr std::size_t kLongueurVersionMaximum = 16;
// The titles table of a damaged string table cannot make the start-up loop for long.
constexpr int kNbTitresMaximum = 1000;

std::string CléMisesAJour() { return std::string(kCléSérie) + "\\Updates"; }

// A title name from the store: not blank, no control character.
bool Nom_valide(std::string_view nom) {
  if (texte::Trim(nom).empty()) return false;
  for (unsigned char ch : nom)
    if (ch < 0x20 || ch == 0x7F) return false;
  return true;
}

bool Est_version(char ch) { return (ch >= '0' && ch <= '9') || ch == '.'; }

Date Date_ou_sans_date(const std::string& texte) {
  Date d;
  return LireDateCourte(texte, d) ? d : kSansDate;
}

bool Plus_récente(std::string_view a, std::string_view b) { return texte::Comparer(a, b) > 0; }

// The notice is a message box as tall as its text, which must fit the screen's work area: a line
// of its text with room to spare, what the box adds around the text, and the characters after
// which a line wraps.
constexpr int kHauteurLigneAnnonce = 20;
constexpr int kCadreAnnonce = 160;
constexpr std::size_t kCaractèresParLigne = 50;

// The lines of text the work area has room for in the notice.
int Lignes_annonce(const Programme& prog) {
  Affichage* a = prog.services.affichage;
  // Without a screen to ask, the smallest one the game is played on.
  const Rectangle zone = a ? a->ZoneDeTravail() : Rectangle{0, 0, 800, 600};
  return std::max(0, (zone.Bottom - zone.Top - kCadreAnnonce) / kHauteurLigneAnnonce);
}

// The lines a text takes on the screen once its long lines wrap; a line break that ends it opens
// no line of its own.
int Lignes_à_l_écran(std::string_view t) {
  int n = 0;
  while (!t.empty()) {
    const std::size_t fin = t.find('\n');
    std::string_view ligne = t.substr(0, fin);
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    const std::size_t longueur = texte::Len(ligne);
    n += static_cast<int>(std::max<std::size_t>(1, (longueur + kCaractèresParLigne - 1) / kCaractèresParLigne));
    t = fin == std::string_view::npos ? std::string_view() : t.substr(fin + 1);
  }
  return n;
}

}  // namespace

bool Version_valide(std::string_view v) {
  if (v.empty() || v.size() > kLongueurVersionMaximum || v[0] < '0' || v[0] > '9') return false;
  for (char ch : v)
    if (!Est_version(ch)) return false;
  return true;
}

int16_t Indice_mise_à_jour(const Programme& prog, std::string_view nom) {
  const auto& l = prog.communs.MisesAJour;
  for (int16_t i = 1; i <= prog.communs.NbMisesAJour && static_cast<std::size_t>(i) < l.size(); ++i)
    if (l[static_cast<std::size_t>(i)].Nom == nom) return i;
  return 0;
}

MiseAJour* Ajouter_mise_à_jour(Programme& prog) {
  Communs& c = prog.communs;
  if (c.NbMisesAJour >= kNbMisesAJourMax) return nullptr;
  if (c.MisesAJour.empty()) c.MisesAJour.emplace_back();
  c.MisesAJour.resize(static_cast<std::size_t>(c.NbMisesAJour) + 1);
  ++c.NbMisesAJour;
  return &c.MisesAJour.emplace_back();
}

void Lire_liste_mises_à_jour(Programme& prog) {
  const std::string clé = CléMisesAJour();
  const int32_t h = Ouvrir_clé(prog, clé);
  if (h == -1) return;
  prog.communs.NbMisesAJour = 0;
  prog.communs.MisesAJour.assign(1, MiseAJour{});
  std::string nom, brut;
  // Titles beyond the list's room are left in the store.
  for (uint32_t index = 0;
       prog.communs.NbMisesAJour < kNbMisesAJourMax && Enumérer_valeurs(prog, h, index, nom, brut) == 0; ++index) {
    std::string version;
    // A value that cannot be read, or that is no version, would stay "newer" forever.
    if (!Nom_valide(nom) || Lire_registre(prog, clé, nom, version) != 0 || !Version_valide(version)) continue;
    MiseAJour& e = *Ajouter_mise_à_jour(prog);
    e.Nom = nom;
    e.DernièreVersion = version;
    e.DateDernièreVersion = kSansDate;
    e.DateInstallée = kSansDate;
  }
  Fermer_clé(prog, h);
}

void Fusionner_table_des_titres(Programme& prog) {
  const TableChaînes& t = prog.chaînes;
  const int n = std::min<int>(texte::EntierCourt(texte::Val(t.Texte(6000))), kNbTitresMaximum);
  for (int i = 1; i <= n; ++i) {
    const std::string ligne = t.Texte(6001 + 2 * (i - 1));
    std::string titre = ligne, version = t.Texte(6002 + 2 * (i - 1)), description;
    Date date = kSansDate;
    if (!texte::Trim(Extraire_champ(ligne, 2)).empty()) {
      titre = Extraire_champ(ligne, 1);
      version = Extraire_champ(ligne, 2);
      date = Date_ou_sans_date(Extraire_champ(ligne, 3));
      description = Extraire_champ(ligne, 4);
    }
    if (texte::Trim(titre).empty()) continue;
    if (const int16_t j = Indice_mise_à_jour(prog, titre)) {
      MiseAJour& e = prog.communs.MisesAJour[static_cast<std::size_t>(j)];
      if (Plus_récente(version, e.DernièreVersion)) {
        e.DernièreVersion = version;
        e.DateDernièreVersion = date;
        e.Description = description;
      }
      if (e.DernièreVersion == version && Avant(e.DateDernièreVersion, date)) {
        e.DateDernièreVersion = date;
        e.Description = description;
      }
      if (texte::Trim(e.Description).empty()) e.Description = description;
    } else if (MiseAJour* e = Ajouter_mise_à_jour(prog)) {
      e->Nom = titre;
      e->DernièreVersion = version;
      e->DateDernièreVersion = date;
      e->Description = description;
    }
  }
  Enregistrer_mises_à_jour(prog);
}

void Enregistrer_mises_à_jour(Programme& prog) {
  const std::string clé = CléMisesAJour();
  Créer_clé(prog, clé);
  Communs& c = prog.communs;
  for (int16_t i = 1; i <= c.NbMisesAJour; ++i) {
    MiseAJour& e = c.MisesAJour[static_cast<std::size_t>(i)];
    std::string lue;
    const bool valable = Lire_registre(prog, clé, e.Nom, lue) == 0 && Version_valide(lue);
    if (valable && !Plus_récente(e.DernièreVersion, lue))
      e.DernièreVersion = lue;
    else if (Version_valide(e.DernièreVersion))
      Ecrire_registre(prog, clé, e.Nom, e.DernièreVersion);
  }
}

void Lire_versions_installées(Programme& prog) {
  const int32_t h = Ouvrir_clé(prog, kCléSérie);
  if (h == -1) return;
  bool changé = false;
  std::string nom;
  for (uint32_t index = 0; Enumérer_sous_clés(prog, h, index, nom) == 0; ++index) {
    if (const auto zéro = nom.find('\0'); zéro != std::string::npos) nom.resize(zéro);
    const std::string cléTitre = std::string(kCléSérie) + "\\" + nom;
    // The full version text of the installed title, when its key and its "version" can be read
    // and it holds a version number.
    std::string v;
    bool lu = false;
    if (const int32_t ht = Ouvrir_clé(prog, cléTitre); ht != -1) {
      Fermer_clé(prog, ht);
      lu = Lire_registre(prog, cléTitre, "version", v) == 0 && Version_valide(Numéro_version(v));
    }
    if (const int16_t j = Indice_mise_à_jour(prog, nom)) {
      MiseAJour& e = prog.communs.MisesAJour[static_cast<std::size_t>(j)];
      e.VersionInstallée = "0.00";
      if (!lu) continue;
      e.VersionInstallée = Numéro_version(v);
      if (Plus_récente(e.VersionInstallée, texte::Trim(e.DernièreVersion))) {
        e.DernièreVersion = e.VersionInstallée;
        changé = true;
      }
      e.DateInstallée = Date_version(v);
    } else if (nom != "Updates" && Nom_valide(nom)) {
      MiseAJour* e = Ajouter_mise_à_jour(prog);
      if (!e) continue;
      e->Nom = nom;
      e->VersionInstallée = "0.00";
      if (lu) {
        e->VersionInstallée = e->DernièreVersion = Numéro_version(v);
        e->DateInstallée = e->DateDernièreVersion = Date_version(v);
      }
      changé = true;
    }
  }
  Fermer_clé(prog, h);
  if (changé) Enregistrer_mises_à_jour(prog);
}

std::string Numéro_version(std::string_view t) {
  const std::string reste = texte::Mid(t, 8);
  std::size_t i = 0;
  while (i < reste.size() && !Est_version(reste[i])) ++i;
  std::size_t fin = i;
  while (fin < reste.size() && Est_version(reste[fin])) ++fin;
  return reste.substr(i, fin - i);
}

Date Date_version(std::string_view t) {
  const std::size_t espace = t.rfind(' ');
  return Date_ou_sans_date(std::string(espace == std::string_view::npos ? t : t.substr(espace + 1)));
}

std::string Texte_mises_à_jour(const Programme& prog) {
  const Communs& c = prog.communs;
  std::vector<std::string> lignes;
  bool nouveautés = false;
  for (int16_t i = 1; i <= c.NbMisesAJour; ++i) {
    const MiseAJour& e = c.MisesAJour[static_cast<std::size_t>(i)];
    const bool dépassé = texte::Comparer(e.VersionInstallée, e.DernièreVersion) < 0 ||
                         Avant(e.DateInstallée, e.DateDernièreVersion);
    nouveautés = nouveautés || dépassé || e.VersionInstallée.empty();
    if (!dépassé) continue;
    std::string& l = lignes.emplace_back(texte::Trim(e.Description).empty() ? e.Nom : e.Description);
    l += " : version " + e.DernièreVersion;
    if (Avant(kSansDate, e.DateDernièreVersion)) l += " du " + DateCourte(e.DateDernièreVersion);
  }
  std::string t = Message(prog, 123);
  if (!nouveautés) return t;
  t += c.FinDeLigne + c.FinDeLigne + Message(prog, 146) + c.FinDeLigne + c.FinDeLigne;
  // Every title when they all fit; else those that fit with the line that counts the others.
  int place = Lignes_annonce(prog) - Lignes_à_l_écran(t);
  int toutes = 0;
  for (const std::string& l : lignes) toutes += Lignes_à_l_écran(l);
  if (toutes > place) --place;
  std::size_t nommés = 0;
  for (; nommés < lignes.size() && (toutes <= place || Lignes_à_l_écran(lignes[nommés]) <= place); ++nommés) {
    place -= Lignes_à_l_écran(lignes[nommés]);
    t += lignes[nommés] + c.FinDeLigne;
  }
  if (const std::size_t autres = lignes.size() - nommés; autres > 0)
    t += "… et " + std::to_string(autres) + (autres == 1 ? " autre jeu." : " autres jeux.") + c.FinDeLigne;
  return t;
}

void Afficher_mises_à_jour(Programme& prog) {
  prog.shell().MsgBox(Texte_mises_à_jour(prog), StyleInformation, Message(prog, 124));
}

}  // namespace orvane
