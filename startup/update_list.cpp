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

// A title name from the store: not blank, nothing that would turn the notice's line around.
bool Nom_valide(std::string_view nom) { return !texte::Trim(nom).empty() && texte::SansContrôle(nom); }

bool Est_version(char ch) { return (ch >= '0' && ch <= '9') || ch == '.'; }

Date Date_ou_sans_date(const std::string& texte) {
  Date d;
  return LireDateCourte(texte, d) ? d : kSansDate;
}

bool Plus_récente(std::string_view a, std::string_view b) { return texte::Comparer(a, b) > 0; }

// The height of the notice's work area; without a screen to ask, the smallest one the game is
// played on.
int Hauteur_zone_de_travail(const Programme& prog) {
  Affichage* a = prog.services.affichage;
  const Rectangle zone = a ? a->ZoneDeTravail() : Rectangle{0, 0, 800, 600};
  return zone.Bottom - zone.Top;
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

MiseAJour* Ajouter_mise_à_jour(Programme& prog, MiseAJour titre) {
  Communs& c = prog.communs;
  if (c.NbMisesAJour >= kNbMisesAJourMax) return nullptr;
  if (c.MisesAJour.empty()) c.MisesAJour.emplace_back();
  c.MisesAJour.resize(static_cast<std::size_t>(c.NbMisesAJour) + 1);
  ++c.NbMisesAJour;
  return &c.MisesAJour.emplace_back(std::move(titre));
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
    Ajouter_mise_à_jour(prog, {.Nom = nom,
                               .DateInstallée = kSansDate,
                               .DernièreVersion = version,
                               .DateDernièreVersion = kSansDate});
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
    } else {
      // The installed date is left unset: the installed titles' scan sets it.
      Ajouter_mise_à_jour(
          prog, {.Nom = titre, .Description = description, .DernièreVersion = version, .DateDernièreVersion = date});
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
      MiseAJour titre{.Nom = nom, .VersionInstallée = "0.00"};
      if (lu) {
        titre.VersionInstallée = titre.DernièreVersion = Numéro_version(v);
        titre.DateInstallée = titre.DateDernièreVersion = Date_version(v);
      }
      if (Ajouter_mise_à_jour(prog, std::move(titre))) changé = true;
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
  const std::string site = Message(prog, 123);
  if (!nouveautés) return site;
  const std::string entête = site + c.FinDeLigne + c.FinDeLigne + Message(prog, 146) + c.FinDeLigne + c.FinDeLigne;
  // The notice naming the first `nommés` titles, in list order, and counting the others.
  const auto Avis = [&](std::size_t nommés) {
    std::string t = entête;
    for (std::size_t k = 0; k < nommés; ++k) t += lignes[k] + c.FinDeLigne;
    if (const std::size_t autres = lignes.size() - nommés; autres > 0)
      t += "… et " + std::to_string(autres) + (autres == 1 ? " autre jeu." : " autres jeux.") + c.FinDeLigne;
    return t;
  };
  // The box is as tall as its text: it names as many titles as the screen's work area has room
  // for, as the shell measures it with the font in use.
  Shell* shell = prog.services.shell;
  const int hauteurMax = Hauteur_zone_de_travail(prog);
  const auto Tient = [&](std::size_t nommés) {
    return !shell || shell->HauteurMessage(Avis(nommés), StyleInformation, Message(prog, 124)) <= hauteurMax;
  };
  if (Tient(lignes.size())) return Avis(lignes.size());
  // The most titles that fit, sought by halves; none when even the heading alone is too tall.
  std::size_t tiennent = 0, tropNombreux = lignes.size();
  while (tropNombreux - tiennent > 1) {
    const std::size_t milieu = (tiennent + tropNombreux) / 2;
    (Tient(milieu) ? tiennent : tropNombreux) = milieu;
  }
  return Avis(tiennent);
}

void Afficher_mises_à_jour(Programme& prog) {
  prog.shell().MsgBox(Texte_mises_à_jour(prog), StyleInformation, Message(prog, 124));
}

}  // namespace orvane
