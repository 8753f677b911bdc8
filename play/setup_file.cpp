#include "play/setup_file.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/files.h"
#include "platform/records.h"
#include "platform/text.h"
#include "play/play_support.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "startup/registry.h"
#include "windows/best_scores_window.h"
#include "windows/text_file.h"

namespace orvane {
namespace {

constexpr int kNbOrdres = 4;
// No well-formed setup file is longer: its items, then ten best scores for each level, 0 included.
constexpr std::size_t kTailleMaxParamétrage =
    128 * (1 + 1 + kNbOrdres + kNbProvinces + 1 + (kNbNiveaux + 1) * kNbMeilleursScores);

// An oversized file is refused by its size, before it is read.
std::optional<std::string> Lire_paramétrage(const std::string& chemin) {
  return fichiers::Lire(chemin, kTailleMaxParamétrage);
}

// Where a refused file goes when it would otherwise be overwritten by the default setup: a free
// name beside it, so that nothing the player had is lost. The name it took, "" when none.
std::string MettreDeCôté(const std::string& chemin) {
  for (int n = 1; n < 1000; ++n) {
    const std::string nom = chemin + (n == 1 ? ".illisible" : ".illisible" + std::to_string(n));
    if (!fichiers::Existe(nom)) {
      return fichiers::Renommer(chemin, nom) ? nom : std::string();
    }
  }
  return {};
}

// Ranks nouveau into its level's table in memory; false when it does not enter.
bool Ranger(Communs& c, int16_t niveau, const MeilleurScore& nouveau) {
  const ScoreClassé classé = Classer_dans_table(c.MeilleursScores[niveau], c.NbMeilleursScores[niveau], nouveau);
  c.MeilleursScores[niveau] = classé.table;
  c.NbMeilleursScores[niveau] = classé.nb;
  return classé.rang != 0;
}

// The best scores of the setup file as it stands now, when it still holds the setup in use:
// another running copy of the game may have ranked scores there since it was read. The scores
// this copy ranked and could not write are ranked into them again, in the order they were played.
void Relire_meilleurs_scores(Programme& prog) {
  Communs& c = prog.communs;
  const auto octets = Lire_paramétrage(Chemin_paramétrage(prog, c.FichierParamétrage));
  const auto contenu = octets ? Décoder_paramétrage(*octets) : std::nullopt;
  if (!contenu || contenu->version != prog.spéciaux.Version) return;
  for (int k = 1; k <= kNbOrdres; ++k)
    if (contenu->ordre[k] != c.OrdreEtapes[k]) return;
  for (int i = 1; i <= kNbProvinces; ++i)
    if (contenu->éliminées[i] != c.Provinces[i].Eliminée) return;
  // Level 0 is never written: its row stays as it is.
  for (int niveau = 1; niveau <= kNbNiveaux; ++niveau) {
    c.NbMeilleursScores[niveau] = contenu->scores.NbMeilleursScores[niveau];
    c.MeilleursScores[niveau] = contenu->scores.MeilleursScores[niveau];
  }
  // One pushed out by better scores is gone for good.
  std::erase_if(c.ScoresNonEcrits,
                [&](const ScoreEnregistré& s) { return !Ranger(c, s.NiveauScore, {s.Nom, s.Points}); });
}

// The lock of the scores file, waited for a while when another copy holds it. The player's clicks
// wait meanwhile: the busy pointer tells why.
// A slow disk may hold another copy's rewrite a while; then the player is asked.
std::unique_ptr<fichiers::Verrou> Prendre_verrou(Programme& prog, const std::string& chemin) {
  auto tenu = std::make_unique<fichiers::Verrou>(chemin, std::chrono::milliseconds(0));
  if (tenu->état() != fichiers::Verrou::Etat::Occupé) return tenu;
  std::unique_ptr<fichiers::Verrou> attendu;
  const int pointeur = prog.app.MousePointer;
  Changer_pointeur(prog, 11);
  prog.shell().Patienter([&] { attendu = std::make_unique<fichiers::Verrou>(chemin, prog.communs.AttenteVerrouScores); });
  Changer_pointeur(prog, pointeur);
  return attendu;
}

bool Réessayer(Programme& prog, const std::string& fichier) {
  return prog.shell().MsgBox(fichier +
                                 " est en cours d'écriture par une autre copie du jeu : votre score n'y est pas encore "
                                 "enregistré." + prog.communs.FinDeLigne + "Voulez-vous réessayer ?",
                             StyleQuestion, Message(prog, 46)) == RéponseOui;
}

// Something stands where the lock file goes (a link, a folder, another user's file): no ranking
// can be written until it is removed, and only the player can remove it.
bool Verrou_encombré(const std::string& verrou) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(verrou, ec));
}

void Signaler_verrou_encombré(Programme& prog, const std::string& verrou) {
  const Communs& c = prog.communs;
  prog.shell().MsgBox(Message(prog, 134) + c.FichierParamétrage + " ! " + c.FinDeLigne + "Son fichier de verrou " +
                          verrou +
                          " ne peut pas être ouvert : ce n'est pas un fichier ordinaire (un lien, par exemple), ou il "
                          "appartient à un autre utilisateur." + c.FinDeLigne +
                          "Supprimez-le quand aucune autre copie du jeu n'est ouverte : votre score, gardé en "
                          "mémoire, sera enregistré avec le prochain score qui entrera dans le classement.",
                      StyleInformation, Message(prog, 46));
}

// The score ranked into the file under its lock: no other copy writes in between, and nothing is
// written without it. While another copy holds it, the player may try again. Ranked in memory even
// when not written: the next write adds it to the file.
void Enregistrer_score_classé(Programme& prog, int16_t niveau, const MeilleurScore& nouveau) {
  Communs& c = prog.communs;
  const std::string fichier = Chemin_paramétrage(prog, c.FichierParamétrage);
  const std::string verrou = fichier + ".verrou";
  auto tenu = Prendre_verrou(prog, verrou);
  while (tenu->état() == fichiers::Verrou::Etat::Occupé && Réessayer(prog, fichier)) tenu = Prendre_verrou(prog, verrou);
  Relire_meilleurs_scores(prog);
  Ranger(c, niveau, nouveau);
  const bool écrit = tenu->Tenu() && Ecrire_paramétrage(prog, c.FichierParamétrage, Paramétrage_courant(prog), true);
  // Level 0 is never written.
  if (!écrit && niveau > 0) c.ScoresNonEcrits.push_back({nouveau.Nom, nouveau.Points, niveau});
  if (tenu->état() == fichiers::Verrou::Etat::Impossible && Verrou_encombré(verrou)) {
    c.ParamétrageModifié = true;
    Signaler_verrou_encombré(prog, verrou);
  } else {
    Conclure_écriture(prog, écrit, c.FichierParamétrage);
  }
}

}  // namespace

std::string Encoder_paramétrage(const ContenuParamétrage& c, bool avecScores) {
  EcrivainEnregistrements e;
  e.Article().Texte(c.version);
  e.Article().Entier16(kNbOrdres);
  for (int k = 1; k <= kNbOrdres; ++k) e.Article().Entier16(c.ordre[k]);
  for (int i = 1; i <= kNbProvinces; ++i) e.Article().Drapeau(c.éliminées[i]);
  e.Article().Entier16(c.langue);
  if (avecScores) {
    for (int16_t niveau = 1; niveau <= kNbNiveaux; ++niveau)
      for (int rang = 1; rang <= c.scores.NbMeilleursScores[niveau]; ++rang) {
        const MeilleurScore& s = c.scores.MeilleursScores[niveau][rang];
        e.Article().Texte(s.Nom);
        e.Entier32(s.Points);
        e.Entier16(niveau);
      }
  }
  return e.Ok() ? e.Octets() : std::string();
}

std::optional<ContenuParamétrage> Décoder_paramétrage(std::string_view octets) {
  LecteurEnregistrements l(octets);
  ContenuParamétrage c;
  int16_t nbEtapes = 0;
  if (!(l.Article() && l.Texte(c.version))) return std::nullopt;
  if (!(l.Article() && l.Entier16(nbEtapes)) || nbEtapes < 0 || nbEtapes > kNbOrdres) return std::nullopt;
  for (int k = 1; k <= nbEtapes; ++k) {
    if (!(l.Article() && l.Entier16(c.ordre[k]))) return std::nullopt;
    if (c.ordre[k] < 0 || c.ordre[k] > kNbOrdres) return std::nullopt;
  }
  for (int i = 1; i <= kNbProvinces; ++i) {
    int16_t drapeau = 0;
    if (!(l.Article() && l.Entier16(drapeau)) || (drapeau != 0 && drapeau != -1)) return std::nullopt;
    c.éliminées[i] = drapeau != 0;
  }
  if (!(l.Article() && l.Entier16(c.langue))) return std::nullopt;
  while (l.ResteArticle()) {
    ScoreEnregistré s;
    if (!(l.Article() && l.Texte(s.Nom) && l.Entier32(s.Points) && l.Entier16(s.NiveauScore))) return std::nullopt;
    if (s.NiveauScore < 0 || s.NiveauScore > kNbNiveaux || !texte::SansContrôle(s.Nom)) return std::nullopt;
    int16_t& nb = c.scores.NbMeilleursScores[s.NiveauScore];
    if (nb >= kNbMeilleursScores) return std::nullopt;
    ++nb;
    c.scores.MeilleursScores[s.NiveauScore][nb] = {s.Nom, s.Points};
  }
  return c;
}

std::string Chemin_paramétrage(const Programme& prog, const std::string& nom) {
  const std::string& dossier = prog.communs.DossierSauvegarde;
  return nom.find('/') == std::string::npos && !dossier.empty() ? Chemin(dossier, nom) : nom;
}

ContenuParamétrage Paramétrage_courant(const Programme& prog) {
  const Communs& c = prog.communs;
  ContenuParamétrage contenu;
  contenu.version = prog.spéciaux.Version;
  contenu.ordre = c.OrdreEtapes;
  for (int i = 1; i <= kNbProvinces; ++i) contenu.éliminées[i] = c.Provinces[i].Eliminée;
  contenu.langue = c.Langue;
  contenu.scores = static_cast<const TablesMeilleursScores&>(c);
  return contenu;
}

bool Ecrire_paramétrage(const Programme& prog, const std::string& chemin, const ContenuParamétrage& contenu,
                        bool avecScores, bool nouveau) {
  const std::string fichier = Chemin_paramétrage(prog, chemin);
  const std::string octets = Encoder_paramétrage(contenu, avecScores);
  if (octets.empty()) return false;
  if (nouveau) return fichiers::CréerExclusif(fichier, octets);
  // The old file stays whole until the new one is complete.
  return !fichiers::ProtégéEnEcriture(fichier) && fichiers::Remplacer(fichier, octets);
}

bool Conclure_écriture(Programme& prog, bool écrit, const std::string& chemin) {
  Communs& c = prog.communs;
  c.ParamétrageModifié = !écrit;
  // Whatever this copy ranked and could not write is in the file just written.
  if (écrit) c.ScoresNonEcrits.clear();
  if (!écrit) Signaler_écriture_impossible(prog, chemin);
  return écrit;
}

bool Enregistrer_paramétrage_sous(Programme& prog, const std::string& chemin, const ContenuParamétrage& contenu,
                                  bool avecScores, bool nouveau) {
  return Conclure_écriture(prog, Ecrire_paramétrage(prog, chemin, contenu, avecScores, nouveau), chemin);
}

bool Enregistrement_paramétrage(Programme& prog, bool avecScores) {
  return Enregistrer_paramétrage_sous(prog, prog.communs.FichierParamétrage, Paramétrage_courant(prog), avecScores);
}

void Effacer_meilleurs_scores(Programme& prog) {
  Communs& c = prog.communs;
  c.ScoresNonEcrits.clear();
  for (int niveau = 1; niveau <= kNbNiveaux; ++niveau) {
    c.NbMeilleursScores[niveau] = 0;
    for (int rang = 1; rang <= kNbMeilleursScores; ++rang) c.MeilleursScores[niveau][rang] = {"", 0};
  }
}

void Appliquer_paramétrage(Programme& prog, const ContenuParamétrage& contenu) {
  Communs& c = prog.communs;
  c.OrdreEtapes = contenu.ordre;
  c.OrdreEtapes[0] = 0;
  for (int i = 1; i <= kNbProvinces; ++i) c.Provinces[i].Eliminée = contenu.éliminées[i];
  for (int niveau = 0; niveau <= kNbNiveaux; ++niveau) {
    c.NbMeilleursScores[niveau] = contenu.scores.NbMeilleursScores[niveau];
    c.MeilleursScores[niveau] = contenu.scores.MeilleursScores[niveau];
  }
}

std::optional<ContenuParamétrage> Lire_fichier_paramétrage(const Programme& prog, const std::string& chemin) {
  const auto octets = Lire_paramétrage(Chemin_paramétrage(prog, chemin));
  if (!octets) return std::nullopt;
  auto contenu = Décoder_paramétrage(*octets);
  if (!contenu || contenu->version != prog.spéciaux.Version) return std::nullopt;
  return contenu;
}

bool Lecture_paramétrage(Programme& prog) {
  const auto octets = Lire_paramétrage(Chemin_paramétrage(prog, prog.communs.FichierParamétrage));
  if (!octets) return false;
  const auto contenu = Décoder_paramétrage(*octets);
  if (!contenu) return false;
  Appliquer_paramétrage(prog, *contenu);
  return true;
}

namespace {

// A setup file of this version read whole into the tables.
bool Fichier_accepté(Programme& prog) {
  const auto octets = Lire_paramétrage(Chemin_paramétrage(prog, prog.communs.FichierParamétrage));
  std::string version;
  LecteurEnregistrements l(octets ? std::string_view(*octets) : std::string_view());
  return octets && l.Article() && l.Texte(version) && version == prog.spéciaux.Version && Lecture_paramétrage(prog);
}

void Annoncer_refus(Programme& prog, const std::string& chemin, const std::string& misDeCôté) {
  const Communs& c = prog.communs;
  std::string texte = chemin + " : " + Message(prog, 27);
  if (!misDeCôté.empty()) texte += c.FinDeLigne + c.FinDeLigne + Message(prog, 185) + misDeCôté;
  prog.shell().MsgBox(texte, StyleExclamation, Message(prog, 28));
}

}  // namespace

void Charger_fichier_de_lancement(Programme& prog) {
  Communs& c = prog.communs;
  Effacer_meilleurs_scores(prog);
  const std::string défaut = Chemin(c.DossierSauvegarde, "ORVANE.SCO");
  const bool estDéfaut = fichiers::MêmeFichier(Chemin_paramétrage(prog, c.FichierParamétrage), défaut);
  if (fichiers::Existe(Chemin_paramétrage(prog, c.FichierParamétrage))) {
    if (Fichier_accepté(prog)) return;
    // A refused default file would be overwritten at the next save: it is kept aside first.
    Annoncer_refus(prog, c.FichierParamétrage, estDéfaut ? MettreDeCôté(défaut) : std::string());
  }
  c.FichierParamétrage = défaut;
  Ecrire_registre(prog, kCléProgramme, "fichier de lancement", c.FichierParamétrage);
  // The default file of the saves folder holds the setup and scores of this folder: it is the
  // setup in use when it can be read, and kept aside when it cannot.
  if (!estDéfaut && fichiers::Existe(défaut)) {
    if (Fichier_accepté(prog)) return;
    Annoncer_refus(prog, défaut, MettreDeCôté(défaut));
  }
  c.OrdreEtapes = {0, 1, 4, 2, 3};
  for (int i = 1; i <= kNbProvinces; ++i) c.Provinces[i].Eliminée = false;
  // No best scores at all, whatever a refused file left in memory (level 0 included).
  for (int niveau = 0; niveau <= kNbNiveaux; ++niveau) {
    c.NbMeilleursScores[niveau] = 0;
    for (auto& s : c.MeilleursScores[niveau]) s = {"", 0};
  }
}

void Afficher_meilleurs_scores(Programme& prog, int16_t niveau) {
  prog.communs.NiveauAffiché = niveau;
  prog.shell().Montrer(prog.app.Obtenir<Affichage_scores>(prog), true);
}

ScoreClassé Classer_dans_table(const std::array<MeilleurScore, kNbMeilleursScores + 1>& table, int16_t nb,
                     const MeilleurScore& nouveau) {
  ScoreClassé r{0, table, std::clamp<int16_t>(nb, 0, kNbMeilleursScores)};
  int rang = r.nb + 1;
  for (int i = 1; i <= r.nb; ++i)
    if (r.table[i].Points < nouveau.Points) {
      rang = i;
      break;
    }
  if (rang > kNbMeilleursScores) return r;
  if (r.nb < kNbMeilleursScores) ++r.nb;
  for (int k = r.nb; k > rang; --k) r.table[k] = r.table[k - 1];
  r.table[rang] = nouveau;
  r.rang = rang;
  return r;
}

void Classer_score(Programme& prog) {
  Communs& c = prog.communs;
  // Level 0 (no game chosen) has a row of its own that no window shows.
  const int16_t niveau = (c.Niveau >= 0 && c.Niveau <= kNbNiveaux) ? c.Niveau : 0;
  if (c.ScoreNonEnregistré) {
    Jouer_son(prog, c.SonPerdu);
    prog.shell().MsgBox(Message(prog, 44), StyleInformation, Message(prog, 35));
  } else {
    // Ranked against the file as it stands, so that a score another copy of the game ranked in
    // the meantime is neither lost nor overwritten.
    Relire_meilleurs_scores(prog);
    if (Classer_dans_table(c.MeilleursScores[niveau], c.NbMeilleursScores[niveau], {c.Joueur, c.Score}).rang != 0) {
      Jouer_son(prog, c.SonGagné);
      if (c.Score > 0)
        prog.shell().MsgBox(Message(prog, 39), StyleInformation, Message(prog, 40));
      else
        prog.shell().MsgBox(Message(prog, 41), StyleInformation, Message(prog, 42));
      Enregistrer_score_classé(prog, niveau, {c.Joueur, c.Score});
    } else {
      Jouer_son(prog, c.SonPerdu);
      prog.shell().MsgBox(Message(prog, 43), StyleInformation, Message(prog, 35));
    }
  }
  c.NiveauAffiché = c.Niveau;
  c.ScoresEnFinDePartie = true;
  prog.shell().Montrer(prog.app.Obtenir<Affichage_scores>(prog), true);
  c.PartieTerminée = true;
}

bool Dossier_inscriptible(const std::string& dossier) {
  const std::string f = (!dossier.empty() && dossier.back() == '/' ? dossier : dossier + "/") + "~zut.tmp";
  // One already there (a file, a link, a FIFO) is removed, never opened nor followed.
  if (fichiers::Supprimer(f)) return true;
  EcrivainEnregistrements e;
  e.Article().Texte(f);
  bool ok = fichiers::CréerExclusif(f, e.Octets());
  if (!fichiers::Supprimer(f)) ok = false;
  return ok;
}

}  // namespace orvane
