#include "play/setup_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/records.h"
#include "platform/text.h"
#include "play/play_support.h"
#include "play/saved_game.h"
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

// Ranks nouveau into a level of tables; false when it does not enter.
bool Ranger(TablesMeilleursScores& t, int16_t niveau, const MeilleurScore& nouveau) {
  const ScoreClassé classé = Classer_dans_table(t.MeilleursScores[niveau], t.NbMeilleursScores[niveau], nouveau);
  t.MeilleursScores[niveau] = classé.table;
  t.NbMeilleursScores[niveau] = classé.nb;
  return classé.rang != 0;
}

std::string Fichier_courant(const Programme& prog) { return Chemin_paramétrage(prog, prog.communs.FichierParamétrage); }

bool Même_fichier(const std::string& a, const std::string& b) { return a == b || fichiers::MêmeFichier(a, b); }

using Ordre = std::array<int16_t, kNbOrdres + 1>;
using Eliminées = std::array<bool, kNbProvinces + 1>;

// The same stages in the same order, on the same provinces (element 0 of each is unused).
bool Même_paramétrage(const Ordre& ordre, const Eliminées& éliminées, const Ordre& autreOrdre,
                      const Eliminées& autresEliminées) {
  return std::equal(ordre.begin() + 1, ordre.end(), autreOrdre.begin() + 1) &&
         std::equal(éliminées.begin() + 1, éliminées.end(), autresEliminées.begin() + 1);
}

bool Paramétrage_en_usage(const Communs& c, const Ordre& ordre, const Eliminées& éliminées) {
  Eliminées enUsage{};
  for (int i = 1; i <= kNbProvinces; ++i) enUsage[i] = c.Provinces[i].Eliminée;
  return Même_paramétrage(ordre, éliminées, c.OrdreEtapes, enUsage);
}

// The score waits for the file and the setup in use: the tables in memory hold it.
bool En_mémoire(const Programme& prog, const ScoreNonEcrit& s) {
  return Même_fichier(s.Fichier, Fichier_courant(prog)) && Paramétrage_en_usage(prog.communs, s.Ordre, s.Eliminées);
}

// The waiting scores of the setup in use ranked into its tables, in the order they were played,
// once these are read anew from its file. One pushed out by better scores is gone for good.
void Ranger_scores_non_écrits(Programme& prog) {
  Communs& c = prog.communs;
  std::erase_if(c.ScoresNonEcrits, [&](const ScoreNonEcrit& s) {
    return En_mémoire(prog, s) && !Ranger(c, s.Score.NiveauScore, {s.Score.Nom, s.Score.Points});
  });
}

// The setup file in use as it stands now, when it still holds the setup in use.
std::optional<ContenuParamétrage> Fichier_du_paramétrage_courant(const Programme& prog) {
  const auto octets = Lire_paramétrage(Fichier_courant(prog));
  auto contenu = octets ? Décoder_paramétrage(*octets) : std::nullopt;
  if (!contenu || contenu->version != prog.spéciaux.Version ||
      !Paramétrage_en_usage(prog.communs, contenu->ordre, contenu->éliminées))
    return std::nullopt;
  return contenu;
}

// The best scores of the setup file as it stands now, when it still holds the setup in use:
// another running copy of the game may have ranked scores there since it was read. The scores
// this copy ranked and could not write are ranked into them again.
void Relire_meilleurs_scores(Programme& prog) {
  Communs& c = prog.communs;
  const auto contenu = Fichier_du_paramétrage_courant(prog);
  if (!contenu) return;
  // Level 0 is never written: its row stays as it is.
  for (int niveau = 1; niveau <= kNbNiveaux; ++niveau) {
    c.NbMeilleursScores[niveau] = contenu->scores.NbMeilleursScores[niveau];
    c.MeilleursScores[niveau] = contenu->scores.MeilleursScores[niveau];
  }
  Ranger_scores_non_écrits(prog);
}

// The tables in memory written whole into the file of the setup in use: the scores that waited
// for it are there now.
bool Ecrire_tables_en_mémoire(Programme& prog) {
  if (!Ecrire_paramétrage(prog, prog.communs.FichierParamétrage, Paramétrage_courant(prog), true)) return false;
  Oublier_scores_en_mémoire(prog);
  return true;
}

// The lock the wait behind the busy pointer took for this copy, until the game has it back: an end
// from outside meanwhile, which never returns to the game, writes under it.
struct VerrouPendantLAttente {
  std::mutex accès;
  std::string chemin;
  std::unique_ptr<fichiers::Verrou> pris;
};
VerrouPendantLAttente& Pendant_l_attente() {
  static VerrouPendantLAttente v;
  return v;
}

// The lock of a scores file, waited for a while when another copy holds it: a slow disk may hold
// another copy's rewrite that long. The player's clicks wait meanwhile: the busy pointer tells why.
std::unique_ptr<fichiers::Verrou> Prendre_verrou(Programme& prog, const std::string& verrou) {
  auto tenu = std::make_unique<fichiers::Verrou>(verrou, std::chrono::milliseconds(0));
  if (tenu->état() != fichiers::Verrou::Etat::Occupé) return tenu;
  const int pointeur = prog.app.MousePointer;
  Changer_pointeur(prog, 11);
  VerrouPendantLAttente& attente = Pendant_l_attente();
  prog.shell().Patienter([&] {
    auto pris = std::make_unique<fichiers::Verrou>(verrou, prog.communs.AttenteVerrouScores);
    const std::lock_guard accès(attente.accès);
    attente.chemin = verrou;
    attente.pris = std::move(pris);
  });
  Changer_pointeur(prog, pointeur);
  const std::lock_guard accès(attente.accès);
  return std::move(attente.pris);
}

// The lock of a scores file when nobody may be there to wait: a short while only. The one a wait
// behind the busy pointer took meanwhile is this copy's: another of its own would never be had.
std::unique_ptr<fichiers::Verrou> Verrou_sans_écran(Programme& prog, const std::string& verrou) {
  const auto limite = std::chrono::steady_clock::now() + prog.communs.AttenteVerrouSansEcran;
  VerrouPendantLAttente& attente = Pendant_l_attente();
  for (;;) {
    {
      const std::lock_guard accès(attente.accès);
      if (attente.pris && attente.pris->Tenu() && attente.chemin == verrou) return std::move(attente.pris);
    }
    auto tenu = std::make_unique<fichiers::Verrou>(verrou, std::chrono::milliseconds(0));
    if (tenu->état() != fichiers::Verrou::Etat::Occupé || std::chrono::steady_clock::now() > limite) return tenu;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// The lock of the scores file, for as long as the player wants to wait for another copy that holds
// it. enAttente tells him what waits for the file.
std::unique_ptr<fichiers::Verrou> Verrou_des_scores(Programme& prog, const std::string& fichier,
                                                    const std::string& enAttente) {
  const std::string question = fichier + " est en cours d'écriture par une autre copie du jeu : " + enAttente + "." +
                               prog.communs.FinDeLigne + "Voulez-vous réessayer ?";
  auto tenu = Prendre_verrou(prog, fichier + ".verrou");
  while (tenu->état() == fichiers::Verrou::Etat::Occupé &&
         prog.shell().MsgBox(question, StyleQuestion, Message(prog, 46)) == RéponseOui)
    tenu = Prendre_verrou(prog, fichier + ".verrou");
  return tenu;
}

// Why a scores file was not written.
enum class Obstacle { AutreCopie, Ecriture, VerrouEncombré, AutreParamétrage };

// Why the lock was not taken: another copy holds it; or something stands where the lock file goes
// (a link, a folder, another user's file, a file protected in writing), and no ranking can be written
// until the player removes it; or the folder takes no file.
Obstacle Obstacle_du_verrou(const fichiers::Verrou& tenu, const std::string& fichier) {
  if (tenu.état() == fichiers::Verrou::Etat::Occupé) return Obstacle::AutreCopie;
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(fichier + ".verrou", ec)) ? Obstacle::VerrouEncombré
                                                                                          : Obstacle::Ecriture;
}

// What stands where the lock file goes, as the player can check it.
std::string Phrase_verrou_encombré(const std::string& fichier) {
  const std::string verrou = fichier + ".verrou";
  struct stat st {};
  std::string pourquoi;
  if (::lstat(verrou.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    pourquoi = "ce n'est pas un fichier ordinaire (un lien ou un dossier, par exemple).";
  else if (st.st_uid != ::geteuid())
    pourquoi = "il appartient à un autre utilisateur.";
  else
    pourquoi = "c'est l'un de vos fichiers, mais il ne peut pas être ouvert en écriture (il est peut-être protégé en "
               "écriture).";
  return "Son fichier de verrou " + verrou + " ne peut pas être ouvert : " + pourquoi;
}

// The setup file in use may be written: it still holds the setup in use, or it is missing. One that
// holds another setup now (another copy saved its own under that name) or that no longer reads is left
// as it is, with its scores.
bool Fichier_courant_inscriptible(const Programme& prog) {
  return !fichiers::Existe(Fichier_courant(prog)) || Fichier_du_paramétrage_courant(prog).has_value();
}

// The file of the setup in use, with its tables when avecScores, written under its lock that the caller
// holds, once préparer has put the setup in memory as it is to be written; nothing is prepared for a
// file that cannot take it. Why not, when it was not.
std::optional<Obstacle> Ecrire_fichier_courant(Programme& prog, bool avecScores,
                                               const std::function<void()>& préparer = {}) {
  if (!Fichier_courant_inscriptible(prog)) return Obstacle::AutreParamétrage;
  if (préparer) préparer();
  const bool écrit = avecScores ? Ecrire_tables_en_mémoire(prog)
                                : Ecrire_paramétrage(prog, prog.communs.FichierParamétrage, Paramétrage_courant(prog), false);
  return écrit ? std::nullopt : std::optional<Obstacle>(Obstacle::Ecriture);
}

std::string Phrase_autre_paramétrage() {
  return "Ce fichier contient maintenant un autre paramétrage (une autre copie du jeu y a peut-être enregistré le "
         "sien), ou il n'est plus lisible : il est laissé tel quel, avec ses scores.";
}

// What the player is told of a write that was not made, for each obstacle but a failed write: what
// waits, or is not done, while another copy writes; what is kept while a lock file stands in the way;
// what the setup in use keeps in memory when its file holds another setup now (c.ParamétrageModifié
// then, for setup mode to offer to save it under a name).
struct Conséquences {
  std::string autreCopie, encombré, autreParamétrage;
};

void Annoncer_obstacle(Programme& prog, Obstacle obstacle, const std::string& chemin, const Conséquences& dit) {
  Communs& c = prog.communs;
  const std::string fichier = Chemin_paramétrage(prog, chemin);
  const std::string& fdl = c.FinDeLigne;
  std::string texte;
  switch (obstacle) {
    case Obstacle::AutreCopie:
      texte = fichier + " est en cours d'écriture par une autre copie du jeu : " + dit.autreCopie;
      break;
    case Obstacle::VerrouEncombré:
      texte = Message(prog, 134) + chemin + " ! " + fdl + Phrase_verrou_encombré(fichier) + fdl +
              "Supprimez-le quand aucune autre copie du jeu n'est ouverte" + dit.encombré;
      break;
    case Obstacle::AutreParamétrage:
      c.ParamétrageModifié = true;
      texte = Message(prog, 134) + chemin + " ! " + fdl + Phrase_autre_paramétrage() + fdl + dit.autreParamétrage +
              " : pour ne pas les perdre, enregistrez-le sous un nouveau nom (Paramétrer le jeu, puis OK) avant de "
              "quitter le jeu ou de changer de paramétrage.";
      break;
    case Obstacle::Ecriture:
      Signaler_écriture_impossible(prog, chemin);
      return;
  }
  prog.shell().MsgBox(texte, StyleInformation, Message(prog, 46));
}

// Nothing was done: pasFait says what.
Conséquences Rien_de_fait(const std::string& pasFait) {
  return {pasFait + ".", ", puis recommencez.", "Le paramétrage en cours est gardé en mémoire avec ses scores"};
}

// The file of the setup in use rewritten under its lock, waiting and asking as a ranking does, once
// préparer has put the setup in memory as it is to be written; nothing is done without the lock.
// Never over another setup's file. The player is told when it was not written.
bool Réécrire_fichier_courant(Programme& prog, bool avecScores, const std::string& enAttente,
                              const std::string& pasFait, const std::function<void()>& préparer) {
  Communs& c = prog.communs;
  const std::string fichier = Fichier_courant(prog);
  std::optional<Obstacle> obstacle;
  {
    auto tenu = Verrou_des_scores(prog, fichier, enAttente);
    // Over another setup's file, nothing is changed in memory either: the box says the setup in use
    // is kept as it is.
    obstacle = tenu->Tenu() ? Ecrire_fichier_courant(prog, avecScores, préparer) : Obstacle_du_verrou(*tenu, fichier);
    // Another copy may write while the player reads the box.
  }
  if (!obstacle || obstacle == Obstacle::Ecriture) return Conclure_écriture(prog, !obstacle, c.FichierParamétrage);
  Annoncer_obstacle(prog, *obstacle, c.FichierParamétrage, Rien_de_fait(pasFait));
  return false;
}

// A score of the setup in use, as it waits for its file.
ScoreNonEcrit Score_en_attente(const Programme& prog, const MeilleurScore& score, int16_t niveau) {
  const ContenuParamétrage courant = Paramétrage_courant(prog);
  return {Fichier_courant(prog), courant.ordre, courant.éliminées, {score.Nom, score.Points, niveau}};
}

// The score ranked into the file under its lock: no other copy writes in between, and nothing is
// written without it. While another copy holds it, the player may try again. Ranked in memory even
// when not written: it waits there for a write into its file.
void Enregistrer_score_classé(Programme& prog, int16_t niveau, const MeilleurScore& nouveau) {
  Communs& c = prog.communs;
  const std::string fichier = Fichier_courant(prog);
  auto tenu = Verrou_des_scores(prog, fichier, "votre score n'y est pas encore enregistré");
  Relire_meilleurs_scores(prog);
  Ranger(c, niveau, nouveau);
  const std::optional<Obstacle> obstacle =
      tenu->Tenu() ? Ecrire_fichier_courant(prog, true) : Obstacle_du_verrou(*tenu, fichier);
  c.ScoreEnClassement.reset();
  // Level 0 is never written.
  if (obstacle && niveau > 0) c.ScoresNonEcrits.push_back(Score_en_attente(prog, nouveau, niveau));
  // Another copy may rank while the player reads the box.
  tenu.reset();
  if (!obstacle || obstacle == Obstacle::Ecriture) {
    Conclure_écriture(prog, !obstacle, c.FichierParamétrage);
    return;
  }
  // The score is in the tables in memory: the file is sound and it waits for the next ranking while
  // another copy writes; while a lock file stands in the way, the setup is as good as not written; its
  // file holding another setup, the score stays with the setup in use.
  const std::string& fdl = c.FinDeLigne;
  if (obstacle == Obstacle::VerrouEncombré) c.ParamétrageModifié = true;
  Annoncer_obstacle(prog, *obstacle, c.FichierParamétrage,
                    {"votre score n'y est pas encore enregistré." + fdl +
                         "Il est gardé en mémoire : il y sera enregistré avec le prochain classement, ou avant la fin "
                         "du jeu.",
                     " : votre score, gardé en mémoire, sera enregistré avec le prochain classement, ou avant la fin "
                     "du jeu.",
                     "Le paramétrage en cours est gardé en mémoire avec ses scores, le vôtre compris"});
}

// The scores waiting for one file, which failed to go there, and why.
struct ScoresRefusés {
  std::string fichier;
  Obstacle obstacle;
  std::vector<ScoreEnregistré> scores;
};

// The waiting scores of a file that are not those of the setup in use, ranked into the file as it
// stands, or into a new file of their setup when it is missing. A file that no longer holds their
// setup cannot take them.
void Ecrire_dans_le_fichier(Programme& prog, const std::string& fichier, std::vector<ScoresRefusés>& refus,
                            bool avecCeuxEnMémoire) {
  Communs& c = prog.communs;
  const auto octets = Lire_paramétrage(fichier);
  std::optional<ContenuParamétrage> contenu = octets ? Décoder_paramétrage(*octets) : std::nullopt;
  if (contenu && contenu->version != prog.spéciaux.Version) contenu.reset();
  const bool absent = !fichiers::Existe(fichier);
  ScoresRefusés perdus{fichier, Obstacle::AutreParamétrage, {}}, échec{fichier, Obstacle::Ecriture, {}};
  std::vector<bool> rangé(c.ScoresNonEcrits.size()), perdu(c.ScoresNonEcrits.size());
  for (std::size_t k = 0; k < c.ScoresNonEcrits.size(); ++k) {
    const ScoreNonEcrit& s = c.ScoresNonEcrits[k];
    if (!Même_fichier(s.Fichier, fichier) || (!avecCeuxEnMémoire && En_mémoire(prog, s))) continue;
    if (!contenu && absent) contenu = ContenuParamétrage{prog.spéciaux.Version, s.Ordre, s.Eliminées, c.Langue, {}};
    if (!octets && !absent) {
      échec.scores.push_back(s.Score);  // there, but not readable now
    } else if (contenu && Même_paramétrage(s.Ordre, s.Eliminées, contenu->ordre, contenu->éliminées)) {
      Ranger(contenu->scores, s.Score.NiveauScore, {s.Score.Nom, s.Score.Points});
      rangé[k] = true;
    } else {
      perdus.scores.push_back(s.Score);
      perdu[k] = true;
    }
  }
  const bool écrit = std::find(rangé.begin(), rangé.end(), true) != rangé.end() &&
                     Ecrire_paramétrage(prog, fichier, *contenu, true);
  for (std::size_t k = 0; k < rangé.size(); ++k)
    if (rangé[k] && !écrit) échec.scores.push_back(c.ScoresNonEcrits[k].Score);
  // Written, or gone for good.
  std::size_t k = 0;
  std::erase_if(c.ScoresNonEcrits, [&](const ScoreNonEcrit&) {
    const std::size_t i = k++;
    return perdu[i] || (rangé[i] && écrit);
  });
  for (ScoresRefusés* r : {&échec, &perdus})
    if (!r->scores.empty()) refus.push_back(std::move(*r));
}

// The waiting scores of one file written once more under its lock, waiting and asking as a ranking
// does, or, sansEcran, waiting a short while only and asking nothing; those that still cannot go
// there are added to refus.
void Ecrire_scores_non_écrits(Programme& prog, const std::string& fichier, std::vector<ScoresRefusés>& refus,
                              bool fin, bool paramétrageGardé, bool sansEcran) {
  Communs& c = prog.communs;
  auto scores = [&](auto garder) {
    std::vector<ScoreEnregistré> v;
    for (const ScoreNonEcrit& s : c.ScoresNonEcrits)
      if (Même_fichier(s.Fichier, fichier) && garder(s)) v.push_back(s.Score);
    return v;
  };
  const std::size_t n = scores([](const ScoreNonEcrit&) { return true; }).size();
  if (n == 0) return;
  // At the end, Non is the last word: the player is told so before he gives it.
  std::string enAttente = n == 1 ? "un score n'y est pas encore enregistré"
                                 : std::to_string(n) + " scores n'y sont pas encore enregistrés";
  if (fin)
    enAttente += n == 1 ? ", et il sera perdu si vous ne réessayez pas"
                        : ", et ils seront perdus si vous ne réessayez pas";
  auto tenu = sansEcran ? Verrou_sans_écran(prog, fichier + ".verrou") : Verrou_des_scores(prog, fichier, enAttente);
  if (!tenu->Tenu()) {
    refus.push_back({fichier, Obstacle_du_verrou(*tenu, fichier), scores([](const ScoreNonEcrit&) { return true; })});
    return;
  }
  // Those of the setup in use are in its tables, which go whole into its file as a ranking writes them;
  // but a file that holds another setup now keeps it, with its scores, as the others do.
  const auto enMémoire = [&](const ScoreNonEcrit& s) { return En_mémoire(prog, s); };
  const bool deLaTable = !scores(enMémoire).empty();
  const bool parLesTables = deLaTable && (!fichiers::Existe(fichier) || Fichier_du_paramétrage_courant(prog));
  if (parLesTables) {
    Relire_meilleurs_scores(prog);
    c.ParamétrageModifié = !Ecrire_tables_en_mémoire(prog);
    if (c.ParamétrageModifié) refus.push_back({fichier, Obstacle::Ecriture, scores(enMémoire)});
  }
  // While the setup in use stays, those its file can no longer take stay in its tables, which the player
  // may save under a new name; they are named when the setup gives way, or at the end.
  Ecrire_dans_le_fichier(prog, fichier, refus, deLaTable && !parLesTables && !paramétrageGardé);
}

// Every score that could not be written, each one named, with why; lines end with fdl.
std::string Texte_scores_refusés(const Programme& prog, const std::vector<ScoresRefusés>& refus, bool fin,
                                 const std::string& fdl) {
  std::size_t n = 0;
  for (const ScoresRefusés& r : refus) n += r.scores.size();
  std::string texte = n == 1 ? "Ce score n'est pas enregistré :" : "Ces scores ne sont pas enregistrés :";
  for (const ScoresRefusés& r : refus) {
    const bool un = r.scores.size() == 1;
    texte += fdl + fdl + r.fichier + " :";
    for (const ScoreEnregistré& s : r.scores)
      texte += fdl + "    " + s.Nom + " : " + std::to_string(s.Points) + " points (" +
               Message(prog, Message_niveau(s.NiveauScore)) + ")";
    texte += fdl;
    switch (r.obstacle) {
      case Obstacle::AutreCopie: texte += "Une autre copie du jeu est en train d'écrire ce fichier."; break;
      case Obstacle::VerrouEncombré: texte += Phrase_verrou_encombré(r.fichier); break;
      case Obstacle::Ecriture:
        texte += "Ce fichier ne peut pas être écrit : il est peut-être protégé en écriture, ou le disque est plein.";
        break;
      case Obstacle::AutreParamétrage:
        texte += std::string("Ce fichier n'est plus lisible, ou il ne contient plus le paramétrage avec lequel ") +
                 (un ? "il a été réalisé : il est perdu." : "ils ont été réalisés : ils sont perdus.");
        continue;
    }
    texte += fdl;
    if (fin)
      texte += un ? "Le jeu se termine : il est perdu." : "Le jeu se termine : ils sont perdus.";
    else
      texte += std::string(un ? "Il reste en mémoire : il y sera enregistré" : "Ils restent en mémoire : ils y seront "
                                                                                "enregistrés") +
               " avec le prochain classement, ou avant la fin du jeu.";
  }
  return texte;
}

// One box for every score that could not be written: each one named, with why.
void Annoncer_scores_refusés(Programme& prog, const std::vector<ScoresRefusés>& refus, bool fin) {
  if (!refus.empty())
    prog.shell().MsgBox(Texte_scores_refusés(prog, refus, fin, prog.communs.FinDeLigne), StyleExclamation,
                        Message(prog, 46));
}

// Every waiting score but those of the file sauf written once more, file by file; the player told of
// those that could not be, or, with no screen to tell him, sansEcran told.
void Ecrire_tous_les_scores_non_écrits(Programme& prog, const std::string& sauf, bool fin,
                                       bool paramétrageGardé = false, std::ostream* sansEcran = nullptr) {
  // The program ends in the middle of a ranking only when it is ended from outside. The score then
  // waits as any other: in the tables of its setup too, which a file not written yet takes whole.
  if (fin && prog.communs.ScoreEnClassement) {
    const ScoreNonEcrit s = *std::exchange(prog.communs.ScoreEnClassement, std::nullopt);
    if (En_mémoire(prog, s)) Ranger(prog.communs, s.Score.NiveauScore, {s.Score.Nom, s.Score.Points});
    prog.communs.ScoresNonEcrits.push_back(s);
  }
  std::vector<std::string> fichiers;
  for (const ScoreNonEcrit& s : prog.communs.ScoresNonEcrits)
    if (std::none_of(fichiers.begin(), fichiers.end(), [&](const auto& f) { return Même_fichier(f, s.Fichier); }) &&
        !(!sauf.empty() && Même_fichier(s.Fichier, sauf)))
      fichiers.push_back(s.Fichier);
  std::vector<ScoresRefusés> refus;
  for (const std::string& f : fichiers)
    Ecrire_scores_non_écrits(prog, f, refus, fin, paramétrageGardé && !fin, sansEcran != nullptr);
  // At the end, those not written are lost from here on, whatever comes while the player reads so.
  if (fin) prog.communs.ScoresNonEcrits.clear();
  if (!refus.empty() && sansEcran)
    *sansEcran << Message(prog, 46) << " : " << Texte_scores_refusés(prog, refus, fin, "\n") << std::endl;
  else
    Annoncer_scores_refusés(prog, refus, fin);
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
    if (s.NiveauScore < 0 || s.NiveauScore > kNbNiveaux) return std::nullopt;
    // An earlier release wrote names as typed, soft hyphens and all: read as a name typed now.
    s.Nom = texte::NomDeJoueur(s.Nom);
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
  if (!écrit) Signaler_écriture_impossible(prog, chemin);
  return écrit;
}

std::optional<bool> Ecrire_paramétrage_sous_verrou(Programme& prog, const std::string& chemin,
                                                  const ContenuParamétrage& contenu, bool avecScores, bool nouveau) {
  const std::string fichier = Chemin_paramétrage(prog, chemin);
  std::optional<bool> écrit;
  std::optional<Obstacle> obstacle;
  {
    auto tenu = Verrou_des_scores(prog, fichier, "le paramétrage n'y est pas encore enregistré");
    if (tenu->Tenu())
      écrit = Ecrire_paramétrage(prog, chemin, contenu, avecScores, nouveau);
    else
      obstacle = Obstacle_du_verrou(*tenu, fichier);
  }
  if (obstacle) Annoncer_obstacle(prog, *obstacle, chemin, Rien_de_fait("le paramétrage n'y est pas enregistré"));
  return écrit;
}

bool Enregistrer_paramétrage_sous(Programme& prog, const std::string& chemin, const ContenuParamétrage& contenu,
                                  bool avecScores, bool nouveau) {
  const std::optional<bool> écrit = Ecrire_paramétrage_sous_verrou(prog, chemin, contenu, avecScores, nouveau);
  return écrit && Conclure_écriture(prog, *écrit, chemin);
}

bool Enregistrement_paramétrage(Programme& prog, bool avecScores) {
  return Réécrire_fichier_courant(prog, avecScores, "le paramétrage en cours n'y est pas encore enregistré",
                                  "le paramétrage en cours n'y est pas enregistré", [] {});
}

bool Enregistrement_paramétrage_relu(Programme& prog) {
  return Réécrire_fichier_courant(prog, true, "le paramétrage en cours n'y est pas encore enregistré",
                                  "le paramétrage en cours n'y est pas enregistré", [&] { Relire_meilleurs_scores(prog); });
}

bool Remettre_à_zéro_le_fichier_courant(Programme& prog) {
  Communs& c = prog.communs;
  return Réécrire_fichier_courant(prog, false, "ses scores ne sont pas encore remis à zéro",
                                  "ses scores ne sont pas remis à zéro", [&] {
                                    Oublier_scores_non_écrits(prog, c.FichierParamétrage);
                                    Effacer_meilleurs_scores(prog);
                                  });
}

bool Enregistrer_paramétrage_temporaire(Programme& prog, const ContenuParamétrage& contenu, bool avecScores) {
  Communs& c = prog.communs;
  const std::optional<bool> écrit = Ecrire_paramétrage_sous_verrou(prog, kParamétrageTemporaire, contenu, avecScores);
  if (!écrit) return false;
  if (!*écrit) {
    Signaler_écriture_impossible(prog, kParamétrageTemporaire);
    return false;
  }
  Conclure_écriture(prog, true, kParamétrageTemporaire);
  const std::string temporaire = Chemin_paramétrage(prog, kParamétrageTemporaire);
  // The scores of the setup in use that its own file could no longer take went along, or are gone with
  // the tables.
  const bool gardésAilleurs = !Même_fichier(Fichier_courant(prog), temporaire) && !Fichier_courant_inscriptible(prog);
  std::vector<ScoresRefusés> refus;
  std::erase_if(c.ScoresNonEcrits, [&](const ScoreNonEcrit& s) {
    const bool dansLeFichier = avecScores && En_mémoire(prog, s);
    const bool duTemporaire = Même_fichier(s.Fichier, temporaire);
    if (!duTemporaire && !(gardésAilleurs && En_mémoire(prog, s))) return false;
    if (!dansLeFichier) {
      const auto r = std::find_if(refus.begin(), refus.end(), [&](const auto& x) { return Même_fichier(x.fichier, s.Fichier); });
      if (r == refus.end())
        refus.push_back({s.Fichier, Obstacle::AutreParamétrage, {s.Score}});
      else
        r->scores.push_back(s.Score);
    }
    return true;
  });
  Annoncer_scores_refusés(prog, refus, false);
  return true;
}

void Effacer_meilleurs_scores(Programme& prog) {
  Communs& c = prog.communs;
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
  // The scores that still wait for this file belong to its tables.
  Ranger_scores_non_écrits(prog);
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
  Ranger_scores_non_écrits(prog);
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
    const bool classé =
        Classer_dans_table(c.MeilleursScores[niveau], c.NbMeilleursScores[niveau], {c.Joueur, c.Score}).rang != 0;
    if (classé) {
      if (niveau > 0) c.ScoreEnClassement = Score_en_attente(prog, {c.Joueur, c.Score}, niveau);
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
    // Those still waiting are tried again with each ranking; those of this file went with the score
    // ranked, if any.
    Ecrire_tous_les_scores_non_écrits(prog, classé ? Fichier_courant(prog) : std::string(), false, true);
  }
  c.NiveauAffiché = c.Niveau;
  c.ScoresEnFinDePartie = true;
  prog.shell().Montrer(prog.app.Obtenir<Affichage_scores>(prog), true);
  c.PartieTerminée = true;
}

void Enregistrer_scores_non_écrits(Programme& prog, const std::string& sauf, bool paramétrageGardé) {
  Ecrire_tous_les_scores_non_écrits(prog, sauf.empty() ? sauf : Chemin_paramétrage(prog, sauf), false, paramétrageGardé);
}

void Enregistrer_scores_non_écrits_avant_la_fin(Programme& prog) { Ecrire_tous_les_scores_non_écrits(prog, "", true); }

void Enregistrer_scores_non_écrits_sans_écran(Programme& prog, std::ostream& sortie) {
  Ecrire_tous_les_scores_non_écrits(prog, "", true, false, &sortie);
}

void Oublier_scores_non_écrits(Programme& prog, const std::string& chemin) {
  const std::string fichier = Chemin_paramétrage(prog, chemin);
  std::erase_if(prog.communs.ScoresNonEcrits, [&](const ScoreNonEcrit& s) { return Même_fichier(s.Fichier, fichier); });
}

void Oublier_scores_en_mémoire(Programme& prog) {
  std::erase_if(prog.communs.ScoresNonEcrits, [&](const ScoreNonEcrit& s) { return En_mémoire(prog, s); });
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
