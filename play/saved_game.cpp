#include "play/saved_game.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "mainwindow/map_display.h"
#include "platform/files.h"
#include "platform/records.h"
#include "platform/text.h"
#include "play/file_dialog.h"
#include "play/new_game_dialog.h"
#include "play/play_support.h"
#include "play/question_cycle.h"
#include "play/scoring.h"
#include "play/setup_file.h"
#include "play/stage_start.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "startup/registry.h"

namespace orvane {
namespace {

constexpr int kTexteMax = 126;
constexpr int kScoresMax = kNbNiveaux * kNbMeilleursScores;
// The longest well-formed file: a setup in "~tmp.~co" with forty scores, in the towns stage.
constexpr std::size_t kTailleMax =
    (3 + 4 + 1 + kScoresMax + 5 + kNbVilles + 5 * kNbProvinces * 2 + 2 * kNbRégions + 2 * kNbVilles) * 128;

bool EstTemporaire(std::string_view nom) { return nom == kParamétrageTemporaire; }

using texte::SansContrôle;

// Whether a setup's name can be noted as item 3 of a saved game, else why not: the one rule of
// the writer and the reader. A text the code page holds whole, without a control character, that
// fits in its record and names a file either bare or by its full path.
enum class NoteParamétrage { Bonne, Illisible, TropLongue };
NoteParamétrage Note_paramétrage(std::string_view nom) {
  if (nom.empty() || !texte::TenuEnCp1252(nom) || !SansContrôle(nom)) return NoteParamétrage::Illisible;
  if (texte::VersCp1252(nom).size() > kTexteMax) return NoteParamétrage::TropLongue;
  if (EstTemporaire(nom)) return NoteParamétrage::Bonne;
  const bool bon = nom.find('/') == std::string_view::npos ? fichiers::NomSimple(nom) : nom.front() == '/';
  return bon ? NoteParamétrage::Bonne : NoteParamétrage::Illisible;
}

// A name the new-game dialog could have handed on: the ranking writes it to the scores file,
// where a longer one does not fit.
bool NomJoueurValide(std::string_view nom) {
  return !texte::Trim(nom).empty() && texte::Len(nom) <= kLongueurNomJoueur;
}

// Best scores as a ranking leaves them: level 1 first, and within a level the best first.
bool ScoresEnOrdre(const std::vector<ScoreEnregistré>& scores) {
  for (std::size_t k = 1; k < scores.size(); ++k) {
    const ScoreEnregistré& a = scores[k - 1];
    const ScoreEnregistré& b = scores[k];
    if (b.NiveauScore < a.NiveauScore || (b.NiveauScore == a.NiveauScore && b.Points > a.Points)) return false;
  }
  return true;
}

// The stages of an order, as a grid leaves them: positions 1..n filled, each stage once.
bool OrdreValide(const std::array<int16_t, 5>& ordre) {
  bool vide = false;
  for (int p = 1; p <= 4; ++p) {
    const int16_t e = ordre[p];
    if (e < 0 || e > 4) return false;
    if (e == 0) {
      vide = true;
      continue;
    }
    if (vide) return false;
    for (int q = 1; q < p; ++q)
      if (ordre[q] == e) return false;
  }
  return ordre[1] != 0;
}

bool DansOrdre(const std::array<int16_t, 5>& ordre, int16_t etape) {
  return std::find(ordre.begin() + 1, ordre.end(), etape) != ordre.end();
}

bool LireDrapeau(LecteurEnregistrements& l, bool& v) {
  int16_t n = 0;
  if (!l.Entier16(n) || (n != 0 && n != -1)) return false;
  v = n != 0;
  return true;
}

bool LirePoints(LecteurEnregistrements& l, int32_t& v) { return l.Article() && l.Entier32(v) && v >= 0; }

// Where the setup a saved game names lives (the reader has checked its note): "~tmp.~co" stays
// as it is, a bare name lies beside the saved game, anything else is a full path.
std::string Paramétrage_nommé(const Programme& prog, const std::string& nom, const std::string& partie) {
  if (EstTemporaire(nom) || nom.find('/') != std::string::npos) return nom;
  return Chemin(Dossier_du_chemin(prog, partie), nom);
}

// The setup as the saved game at chemin names it: by its bare name when it lies beside the game,
// so that both can move together, else by its full path, which stays right whatever the saves
// folder becomes.
std::string Paramétrage_à_noter(const Programme& prog, const std::string& chemin) {
  const std::string& nom = prog.communs.FichierParamétrage;
  if (EstTemporaire(nom)) return nom;
  const std::string paramétrage = Chemin_paramétrage(prog, nom);
  if (Dossier_du_chemin(prog, paramétrage) != Dossier_du_chemin(prog, chemin)) return paramétrage;
  return std::filesystem::path(paramétrage).filename().string();
}

// Whether the resumed stage leaves anything to ask, with these provinces out of play: a stage
// with nothing left could never end.
bool Reste_à_trouver(const Communs& c, const ContenuPartie& p, const std::array<bool, kNbProvinces + 1>& éliminée) {
  const auto reste = [](std::size_t n, auto enJeu) {
    for (std::size_t k = 1; k <= n; ++k)
      if (enJeu(k)) return true;
    return false;
  };
  switch (p.etape) {
    case EtapeVilles:
      return reste(kNbVilles, [&](std::size_t t) {
        const int16_t i = c.Villes[t].NuméroProvince;
        return Province_valide(i) && !éliminée[static_cast<std::size_t>(i)] && !p.horsJeu[t];
      });
    case EtapeDrapeaux:
      // The flags stage starts over.
      return reste(kNbProvinces, [&](std::size_t i) { return !éliminée[i]; });
    case EtapeRégions:
      return reste(kNbProvinces, [&](std::size_t i) {
        const int16_t r = c.Provinces[i].NuméroRégion;
        return r >= 1 && r <= kNbRégions && !éliminée[i] && !p.horsJeu[i];
      });
    default:
      return reste(kNbProvinces, [&](std::size_t i) { return !éliminée[i] && !p.horsJeu[i]; });
  }
}

// What makes a text refused by the note: the first character that does it.
std::string Caractère_refusé(std::string_view nom) {
  for (const char32_t ch : texte::Points(nom)) {
    const std::string un = texte::DepuisPoints(std::u32string(1, ch));
    if (ch == U'\t') return "une tabulation";
    if (SansContrôle(un) && texte::TenuEnCp1252(un)) continue;
    if (!texte::EstInvisible(ch)) return "le caractère « " + un + " »";
    // Between quotes it would show as nothing, or as a blank: named by its code.
    char code[16];
    std::snprintf(code, sizeof code, "(U+%04X)", static_cast<unsigned>(ch));
    return std::string(texte::EstContrôle(ch) ? "un caractère de contrôle " : "un caractère invisible ") + code;
  }
  return "un nom de fichier incomplet";
}

// Why a saved game cannot note its setup as noté, and what the player can do about it.
std::string Paramétrage_non_notable(const Programme& prog, const std::string& noté, NoteParamétrage note,
                                    const std::string& paramétrage) {
  const std::string& fin = prog.communs.FinDeLigne;
  std::string pourquoi = "Le chemin de son fichier de paramétrage, " + noté + ", ";
  if (note == NoteParamétrage::TropLongue)
    pourquoi += "compte " + std::to_string(texte::Len(noté)) + " caractères : une partie enregistrée n'en retient que " +
                std::to_string(kTexteMax) + ".";
  else
    pourquoi += "contient " + Caractère_refusé(noté) + ", qu'une partie enregistrée ne peut pas retenir.";
  const std::string nom = std::filesystem::path(paramétrage).filename().string();
  if (noté != nom && Note_paramétrage(nom) == NoteParamétrage::Bonne)
    return pourquoi + fin + "Enregistrez la partie dans le dossier de ce fichier, " + Dossier_du_chemin(prog, paramétrage) +
           " : elle n'y retiendra que son nom.";
  return pourquoi + fin + "La partie ne peut pas être enregistrée avec ce fichier de paramétrage : renommez-le pour vos "
                          "prochaines parties.";
}

void Refuser(Programme& prog, const std::string& chemin) {
  prog.shell().MsgBox(chemin + " : " + Message(prog, 27), StyleExclamation, Message(prog, 28));
}

}  // namespace

int Nombre_états(int16_t etape) {
  switch (etape) {
    case EtapeProvinces:
    case EtapeRégions: return kNbProvinces;
    case EtapeVilles: return kNbVilles;
    default: return 0;
  }
}

std::optional<std::string> Encoder_partie(const ContenuPartie& p) {
  // A path is never stored cut, with "?" or as the reader would refuse it: it would name another
  // file, or none.
  if (Note_paramétrage(p.fichierParamétrage) != NoteParamétrage::Bonne) return std::nullopt;
  EcrivainEnregistrements e;
  e.Article().Texte(p.version);
  e.Article().Entier16(p.langue);
  e.Article().Texte(p.fichierParamétrage);
  if (EstTemporaire(p.fichierParamétrage)) {
    for (int k = 1; k <= 4; ++k) e.Article().Entier16(p.ordre[k]);
    e.Article().Entier16(static_cast<int16_t>(p.scores.size()));
    for (const ScoreEnregistré& s : p.scores) {
      e.Article().Texte(s.Nom);
      e.Entier32(s.Points);
      e.Entier16(s.NiveauScore);
    }
  }
  e.Article().Entier16(p.etape);
  e.Article().Texte(p.joueur);
  e.Article().Entier16(p.niveau);
  e.Article().Drapeau(p.apprentissage);
  e.Article().Entier32(p.score);
  const int n = Nombre_états(p.etape);
  for (int k = 1; k <= n; ++k) {
    e.Article().Entier16(static_cast<int16_t>(k));
    e.Drapeau(k < static_cast<int>(p.horsJeu.size()) && p.horsJeu[k]);
  }
  for (int i = 1; i <= kNbProvinces; ++i)
    for (int s = 0; s <= 4; ++s) {
      e.Article().Entier32(p.pointsProvinces[i][s]);
      e.Article().Drapeau(p.trouvéesProvinces[i][s]);
    }
  for (int r = 1; r <= kNbRégions; ++r) {
    e.Article().Entier32(p.pointsRégions[r]);
    e.Article().Drapeau(p.trouvéesRégions[r]);
  }
  for (int t = 1; t <= kNbVilles; ++t) {
    e.Article().Entier32(p.pointsVilles[t]);
    e.Article().Drapeau(p.trouvéesVilles[t]);
  }
  if (!e.Ok()) return std::nullopt;
  return e.Octets();
}

PartieLue Décoder_partie(std::string_view octets, std::string_view version, int nbLangues) {
  PartieLue lu;
  ContenuPartie& p = lu.contenu;
  LecteurEnregistrements l(octets);
  if (!(l.Article() && l.Texte(p.version))) return lu;
  if (p.version != version) {
    lu.état = LecturePartie::AutreVersion;
    return lu;
  }
  if (!(l.Article() && l.Entier16(p.langue)) || p.langue < 1 || p.langue > std::max(nbLangues, 1)) return lu;
  if (!(l.Article() && l.Texte(p.fichierParamétrage)) || Note_paramétrage(p.fichierParamétrage) != NoteParamétrage::Bonne)
    return lu;
  if (EstTemporaire(p.fichierParamétrage)) {
    for (int k = 1; k <= 4; ++k)
      if (!(l.Article() && l.Entier16(p.ordre[k]))) return lu;
    if (!OrdreValide(p.ordre)) return lu;
    int16_t n = 0;
    if (!(l.Article() && l.Entier16(n)) || n < 0 || n > kScoresMax) return lu;
    std::array<int, kNbNiveaux + 1> parNiveau{};
    for (int k = 0; k < n; ++k) {
      ScoreEnregistré s;
      if (!(l.Article() && l.Texte(s.Nom) && l.Entier32(s.Points) && l.Entier16(s.NiveauScore))) return lu;
      if (s.NiveauScore < 1 || s.NiveauScore > kNbNiveaux || ++parNiveau[s.NiveauScore] > kNbMeilleursScores)
        return lu;
      s.Nom = texte::NomDeJoueur(s.Nom);
      p.scores.push_back(std::move(s));
    }
    if (!ScoresEnOrdre(p.scores)) return lu;
  }
  if (!(l.Article() && l.Entier16(p.etape)) || p.etape < EtapeProvinces || p.etape > EtapeRégions) return lu;
  if (EstTemporaire(p.fichierParamétrage) && !DansOrdre(p.ordre, p.etape)) return lu;
  if (!(l.Article() && l.Texte(p.joueur))) return lu;
  // An earlier release wrote names as typed, soft hyphens and all: read as a name typed now.
  p.joueur = texte::NomDeJoueur(p.joueur);
  if (!NomJoueurValide(p.joueur)) return lu;
  if (!(l.Article() && l.Entier16(p.niveau)) || p.niveau < NiveauFacile || p.niveau > NiveauExpert) return lu;
  if (!(l.Article() && LireDrapeau(l, p.apprentissage))) return lu;
  if (!(l.Article() && l.Entier32(p.score)) || p.score <= 0 || p.score > 999999) return lu;
  const int nbEtats = Nombre_états(p.etape);
  p.horsJeu.assign(static_cast<std::size_t>(nbEtats) + 1, false);
  for (int k = 1; k <= nbEtats; ++k) {
    int16_t numéro = 0;
    bool drapeau = false;
    if (!(l.Article() && l.Entier16(numéro)) || numéro != k || !LireDrapeau(l, drapeau)) return lu;
    p.horsJeu[static_cast<std::size_t>(k)] = drapeau;
  }
  for (int i = 1; i <= kNbProvinces; ++i)
    for (int s = 0; s <= 4; ++s)
      if (!LirePoints(l, p.pointsProvinces[i][s]) || !(l.Article() && LireDrapeau(l, p.trouvéesProvinces[i][s])))
        return lu;
  for (int r = 1; r <= kNbRégions; ++r)
    if (!LirePoints(l, p.pointsRégions[r]) || !(l.Article() && LireDrapeau(l, p.trouvéesRégions[r]))) return lu;
  for (int t = 1; t <= kNbVilles; ++t)
    if (!LirePoints(l, p.pointsVilles[t]) || !(l.Article() && LireDrapeau(l, p.trouvéesVilles[t]))) return lu;
  // The file ends right after its last item.
  if (l.ResteArticle() || octets.size() % 128 != 2) return lu;
  lu.état = LecturePartie::Acceptée;
  return lu;
}

std::string Dossier_du_chemin(const Programme& prog, const std::string& chemin) {
  const std::size_t barre = chemin.rfind('/');
  if (barre == std::string::npos) return prog.communs.DossierSauvegarde;
  if (barre == 0) return "/";
  return chemin.substr(0, barre);
}

void Enregistrer_partie(Programme& prog) {
  Communs& c = prog.communs;
  if (!Partie_en_cours(c)) return;
  if (Score_question_abandonnée(prog) > 0) {
    c.ModeDialogue = ModeEnregistrer;
    c.TypeFichier = FichierPartie;
    Montrer_sélection_partie(prog);
  } else {
    Arrêter_partie(prog);
  }
}

void Ouvrir_partie_interrompue(Programme& prog) {
  Communs& c = prog.communs;
  if (!Abandon_confirmé(prog)) return;
  c.ModeDialogue = ModeOuvrir;
  c.TypeFichier = FichierPartie;
  Montrer_sélection_partie(prog);
  c.ConseilFicheAffiché = false;
}

bool Ecrire_partie(Programme& prog, const std::string& fichier) {
  Communs& c = prog.communs;
  auto échec = [&](const std::string& texte) {
    prog.shell().MsgBox(texte, StyleInformation, Message(prog, 46));
    return false;
  };
  ContenuPartie p;
  p.version = prog.spéciaux.Version;
  p.langue = c.Langue;
  p.fichierParamétrage = Paramétrage_à_noter(prog, fichier);
  // A setup the resume would refuse loses the game for good: refused before anything is written.
  if (const NoteParamétrage note = Note_paramétrage(p.fichierParamétrage); note != NoteParamétrage::Bonne)
    return échec(Message(prog, 134) + fichier + " ! " + c.FinDeLigne +
                 Paramétrage_non_notable(prog, p.fichierParamétrage, note, Chemin_paramétrage(prog, c.FichierParamétrage)));
  if (!Dossier_inscriptible(Dossier_du_chemin(prog, fichier))) return échec(Message(prog, 119));
  // The default setup has no file before its first ranking, and the resume reads the setup back
  // from its file: it is written now, over none that another copy made meanwhile for another setup.
  if (!EstTemporaire(c.FichierParamétrage) && !fichiers::Existe(Chemin_paramétrage(prog, c.FichierParamétrage)) &&
      !Enregistrement_paramétrage_relu(prog))
    return false;
  if (EstTemporaire(p.fichierParamétrage)) {
    p.ordre = c.OrdreEtapes;
    for (int16_t niveau = 1; niveau <= kNbNiveaux; ++niveau)
      for (int rang = 1; rang <= std::min<int>(c.NbMeilleursScores[niveau], kNbMeilleursScores); ++rang)
        p.scores.push_back({c.MeilleursScores[niveau][rang].Nom, c.MeilleursScores[niveau][rang].Points, niveau});
  }
  p.etape = c.Etape;
  p.joueur = c.Joueur;
  p.niveau = c.Niveau;
  p.apprentissage = c.Apprentissage;
  p.score = c.Score;
  const int n = Nombre_états(c.Etape);
  p.horsJeu.assign(static_cast<std::size_t>(n) + 1, false);
  for (int k = 1; k <= n; ++k)
    p.horsJeu[static_cast<std::size_t>(k)] = c.Etape == EtapeVilles ? c.Villes[k].HorsJeu : c.Provinces[k].HorsJeu;
  for (int i = 1; i <= kNbProvinces; ++i) {
    p.pointsProvinces[i] = c.Provinces[i].PointsPerdus;
    p.trouvéesProvinces[i] = c.Provinces[i].TrouvéeEtape;
  }
  for (int r = 1; r <= kNbRégions; ++r) {
    p.pointsRégions[r] = c.Régions[r].PointsPerdus;
    p.trouvéesRégions[r] = c.Régions[r].Trouvée;
  }
  for (int t = 1; t <= kNbVilles; ++t) {
    p.pointsVilles[t] = c.Villes[t].PointsPerdus;
    p.trouvéesVilles[t] = c.Villes[t].Trouvée;
  }
  const auto octets = Encoder_partie(p);
  // The file appears whole or not at all, and never over another one.
  if (!octets || !fichiers::CréerExclusif(fichier, *octets)) return échec(Message(prog, 119));
  return true;
}

bool Charger_partie(Programme& prog, const std::string& fichier) {
  Communs& c = prog.communs;
  const auto octets = fichiers::Lire(fichier, kTailleMax);
  if (!octets) {
    Refuser(prog, fichier);
    return false;
  }
  const PartieLue lu = Décoder_partie(*octets, prog.spéciaux.Version, prog.spéciaux.NbLangues);
  if (lu.état == LecturePartie::AutreVersion) {
    prog.shell().MsgBox(Message(prog, 104) + Message(prog, 0) + Message(prog, 105), StyleCritique,
                        Message(prog, 19));
    return false;
  }
  if (lu.état != LecturePartie::Acceptée) {
    Refuser(prog, fichier);
    return false;
  }
  const ContenuPartie& p = lu.contenu;

  // The setup the game was played with must be there as it was named: the game would rewrite it
  // at the next ranking.
  const std::string paramétrage = Paramétrage_nommé(prog, p.fichierParamétrage, fichier);
  // The scores waiting for their file go there before the setup gives way, and before it is read:
  // the game may have been played with that very file.
  Enregistrer_scores_non_écrits(prog);
  std::optional<ContenuParamétrage> setup;
  if (!EstTemporaire(paramétrage)) setup = Lire_fichier_paramétrage(prog, paramétrage);
  if (!EstTemporaire(paramétrage) && (!setup || !DansOrdre(setup->ordre, p.etape))) {
    prog.shell().MsgBox(paramétrage + " : " + Message(prog, 27), StyleExclamation, Message(prog, 19));
    return false;
  }
  std::array<bool, kNbProvinces + 1> éliminée{};
  for (int i = 1; i <= kNbProvinces; ++i) éliminée[i] = setup ? setup->éliminées[i] : c.Provinces[i].Eliminée;
  if (!Reste_à_trouver(c, p, éliminée)) {
    Refuser(prog, fichier);
    return false;
  }

  // Everything is checked: the game in memory is replaced.
  Effacer_meilleurs_scores(prog);
  c.Langue = p.langue;
  // Kept as the full path it resolved to: the bare name would be read against whatever the saves
  // folder becomes, and the setup panel compares full paths with the start-up file.
  c.FichierParamétrage = paramétrage;
  if (!setup) {
    // The setup kept without a file of its own comes back from the saved game, with its provinces
    // as they are now.
    setup = Paramétrage_courant(prog);
    setup->ordre = p.ordre;
    for (int niveau = 1; niveau <= kNbNiveaux; ++niveau) setup->scores.NbMeilleursScores[niveau] = 0;
    for (const ScoreEnregistré& s : p.scores) {
      const int16_t nb = ++setup->scores.NbMeilleursScores[s.NiveauScore];
      setup->scores.MeilleursScores[s.NiveauScore][nb] = {s.Nom, s.Points};
    }
  }
  // The scores still waiting for that file are ranked into its tables.
  Appliquer_paramétrage(prog, *setup);
  c.Etape = p.etape;
  c.Joueur = p.joueur;
  c.Niveau = p.niveau;
  c.Apprentissage = p.apprentissage;
  c.ScoreNonEnregistré = c.Apprentissage;
  Initialiser_étape(prog);
  c.PartieNonEntamée = true;
  c.Score = p.score;

  switch (c.Etape) {
    case EtapeProvinces:
    case EtapeRégions:
      c.ProvincesRestantes = kNbProvinces;
      for (int i = 1; i <= kNbProvinces; ++i) {
        // An eliminated province stays out, whatever the file says.
        DonnéesProvince& province = c.Provinces[i];
        province.HorsJeu = p.horsJeu[static_cast<std::size_t>(i)] || province.Eliminée;
        if (province.HorsJeu) --c.ProvincesRestantes;
      }
      if (c.Etape == EtapeRégions) {
        for (int i = 1; i <= kNbProvinces; ++i)
          if (c.Provinces[i].HorsJeu && !c.Provinces[i].Eliminée) --c.Régions[c.Provinces[i].NuméroRégion].ProvincesAPlacer;
        for (int r = 1; r <= kNbRégions; ++r)
          if (!c.Régions[r].Eliminée && c.Régions[r].ProvincesAPlacer <= 0) {
            --c.RégionsRestantes;
            c.Régions[r].HorsJeu = true;
          }
      }
      break;
    case EtapeVilles:
      c.VillesRestantes = kNbVilles;
      for (int t = 1; t <= kNbVilles; ++t) {
        DonnéesVille& ville = c.Villes[t];
        ville.HorsJeu = p.horsJeu[static_cast<std::size_t>(t)] || c.Provinces[ville.NuméroProvince].Eliminée;
        if (!ville.HorsJeu) continue;
        --c.VillesRestantes;
        DonnéesProvince& province = c.Provinces[ville.NuméroProvince];
        if (--province.VillesAPlacer == 0) province.HorsJeu = true;
      }
      break;
    default:
      break;
  }

  for (int i = 1; i <= kNbProvinces; ++i) {
    c.Provinces[i].PointsPerdus = p.pointsProvinces[i];
    c.Provinces[i].TrouvéeEtape = p.trouvéesProvinces[i];
  }
  for (int r = 1; r <= kNbRégions; ++r) {
    c.Régions[r].PointsPerdus = p.pointsRégions[r];
    c.Régions[r].Trouvée = p.trouvéesRégions[r];
  }
  for (int t = 1; t <= kNbVilles; ++t) {
    c.Villes[t].PointsPerdus = p.pointsVilles[t];
    c.Villes[t].Trouvée = p.trouvéesVilles[t];
  }
  for (int16_t i = 1; i <= kNbProvinces; ++i) Afficher_province(prog, i, false);
  return true;
}

}  // namespace orvane
