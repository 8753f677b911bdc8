/*
 * Checks the web for newer titles. It builds the games page address, downloads the page off the
 * event loop, and decodes the bytes as text. It scans the page's comments for rows and merges
 * every accepted row into the update list. The list is then saved, the installed versions are read
 * again, and the notice is shown. A failed download stops before any merge, so neither the list
 * nor the store changes.
 */
#include "startup/update_check.h"

#include <cstdlib>

#include "platform/text.h"
#include "platform/web.h"
#include "startup/geography.h"
#include "state/programme.h"
#include "startup/registry.h"
#include "startup/update_list.h"

namespace orvane {
namespace {

bool Blanc(const std::string& s) { return texte::Trim(s).empty(); }

// A backslash anywhere in the title rejects the row, as does any control character or a title
// longer than kLongueurTitreMax.
bool TitreAccepté(const std::string& t) {
  return !Blanc(t) && texte::Len(t) <= kLongueurTitreMax && t.find('\\') == std::string::npos &&
         texte::SansContrôle(t);
}

bool DescriptionAcceptée(const std::string& d) {
  return !Blanc(d) && texte::Len(d) <= kLongueurDescriptionMax && texte::SansContrôle(d);
}

std::string Clé_nom(const std::string& nom) { return texte::UCase(texte::Trim(nom)); }

}  // namespace

std::string Champ_ligne(const std::string& texte, int16_t n) { return Extraire_champ(texte, n); }

std::string Texte_page(std::string_view octets, bool coupée) {
  if (coupée) {
    // Back to the lead byte of the last character; drop it when its sequence is short.
    std::size_t début = octets.size();
    // Steps back over at most three continuation bytes (10xxxxxx) to reach a lead byte. For a page
    // cut after "\xE2\x82", this steps back once, finds the lead 0xE2 expecting 3 bytes with only
    // 2 present, and drops both.
    while (début > 0 && octets.size() - début < 4 && (static_cast<unsigned char>(octets[début - 1]) & 0xC0) == 0x80)
      --début;
    if (début > 0) {
      const auto c = static_cast<unsigned char>(octets[début - 1]);
      const std::size_t attendu = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (attendu > 1 && octets.size() - (début - 1) < attendu) octets = octets.substr(0, début - 1);
    }
  }
  // The check runs on the possibly shortened bytes, so a cut character no longer makes the whole
  // page fall back to code page 1252.
  return texte::EstUtf8(octets) ? std::string(octets) : texte::DepuisCp1252(octets);
}

std::vector<LigneMiseAJour> Lignes_page(const std::string& page) {
  std::vector<LigneMiseAJour> lignes;
  // A comment opening the page's very first character is not seen.
  std::size_t p = page.find("<!--", 1);
  while (p != std::string::npos && lignes.size() < kLignesPageMax) {
    // Searching from p + 4 keeps "<!-->" from closing on its own opener.
    const std::size_t q = page.find("-->", p + 4);
    if (q == std::string::npos) break;
    const std::string contenu = page.substr(p + 4, q - p - 4);
    LigneMiseAJour l{Champ_ligne(contenu, 1), Champ_ligne(contenu, 2), {}, Champ_ligne(contenu, 4)};
    // A row failing any test is skipped, but the scan goes on to the next comment.
    if (TitreAccepté(l.titre) && Version_valide(l.version) && DescriptionAcceptée(l.description) &&
        LireDateCourte(texte::Trim(Champ_ligne(contenu, 3)), l.date))
      lignes.push_back(std::move(l));
    p = page.find("<!--", q + 3);
  }
  return lignes;
}

void Fusionner_ligne(Programme& prog, const LigneMiseAJour& ligne) {
  Communs& c = prog.communs;
  const std::string clé = Clé_nom(ligne.titre);
  // Entries are 1-based; element 0 of MisesAJour is unused.
  for (int16_t i = 1; i <= c.NbMisesAJour; ++i) {
    MiseAJour& m = c.MisesAJour[static_cast<std::size_t>(i)];
    if (Clé_nom(m.Nom) != clé) continue;
    m.Description = ligne.description;
    // The date and the version are taken on their own, so a later date with a lower version still
    // updates the date.
    if (Avant(m.DateDernièreVersion, ligne.date)) m.DateDernièreVersion = ligne.date;
    if (texte::Comparer(ligne.version, m.DernièreVersion) > 0) m.DernièreVersion = ligne.version;
    return;
  }
  // When the list is full, Ajouter_mise_à_jour returns nullptr and the row is lost.
  Ajouter_mise_à_jour(prog, {.Nom = ligne.titre,
                             .Description = ligne.description,
                             .DateInstallée = kSansDate,
                             .DernièreVersion = ligne.version,
                             .DateDernièreVersion = ligne.date});
}

std::string Adresse_page_jeux(Programme& prog) {
  std::string site = kSiteParDéfaut;
  if (const char* env = std::getenv(kVariableSite); env && *env)
    site = env;
  else
    Lire_registre(prog, kCléProgramme, kValeurSite, site);
  if (site.empty() || site.back() != '/') site += '/';
  return site + kPageJeux;
}

void Rechercher_mises_à_jour(Programme& prog) {
  Shell& shell = prog.shell();
  const std::string adresse = Adresse_page_jeux(prog);
  PageWeb page;
  shell.Pointeur(11);
  if (ClientWeb* web = prog.services.web)
    shell.Patienter([&] { page = web->Télécharger(adresse); });
  else
    page.erreur = "aucun accès au réseau";
  shell.Pointeur(0);
  if (!page.reçue) {
    // Never the notice: it would read as "nothing new" when nothing was learnt.
    shell.MsgBox("La recherche des dernières versions des jeux a échoué : " + page.erreur + "." + prog.communs.FinDeLigne +
                     "La liste des jeux connus n'a pas changé.",
                 StyleExclamation, "");
    return;
  }
  // The installed versions are read after the save because that read can raise versions and save
  // again; the notice then reflects both.
  for (const LigneMiseAJour& l : Lignes_page(Texte_page(page.contenu, page.tronquée))) Fusionner_ligne(prog, l);
  Enregistrer_mises_à_jour(prog);
  Lire_versions_installées(prog);
  Afficher_mises_à_jour(prog);
}

}  // namespace orvane
