/*
 * Turns text key paths into handles of the registry store and wraps its reads, writes and
 * enumerations in small integer codes. Parties trims and splits a path once, and Ouvrir_clé walks
 * it level by level from its root. Lire_registre and Ecrire_registre open their key, work on it
 * and close it before returning. Every entry point reaches the store through
 * prog.services.registre and gives -1 when it is absent, except that Créer_clé first refuses a
 * path of another root with -2. Reads go through the shared buffer prog.communs.TamponRegistre,
 * and a value is copied out only after its length is checked.
 */
#include "startup/registry.h"

#include <optional>
#include <vector>

#include "platform/registry_store.h"
#include "platform/text.h"
#include "state/programme.h"

namespace orvane {
namespace {

// A path with more parts than this is refused whole, and Ouvrir_clé and Créer_clé then return -1.
constexpr std::size_t kPartiesMaximum = 32;
// With its terminating zero, a read must fit the 256-byte buffer.
constexpr std::size_t kLongueurValeurMaximum = 255;
// Names of enumerated items must fit a 255-character buffer with their zero.
constexpr std::size_t kLongueurNomMaximum = 254;

// The non-empty parts of a trimmed path; nothing once a 33rd part appears.
std::optional<std::vector<std::string_view>> Parties(std::string_view chemin, std::string& tenu) {
  // The views returned point into tenu, so the caller keeps that string alive for as long as it
  // uses the parts.
  tenu = texte::Trim(chemin);
  std::vector<std::string_view> parts;
  std::string_view reste = tenu;
  while (!reste.empty()) {
    const std::size_t i = reste.find('\\');
    const std::string_view part = reste.substr(0, i);
    // Empty parts from a leading, trailing or doubled backslash are skipped: A, two backslashes, B
    // and a final backslash give the two parts A and B.
    if (!part.empty()) {
      // The test comes before the push, so 32 parts pass and only a 33rd refuses the path.
      if (parts.size() == kPartiesMaximum) return std::nullopt;
      parts.push_back(part);
    }
    if (i == std::string_view::npos) break;
    reste.remove_prefix(i + 1);
  }
  return parts;
}

bool Réussi(RésultatRegistre r) { return r == RésultatRegistre::Succès; }

}  // namespace

int32_t Ouvrir_clé(Programme& prog, std::string_view chemin) {
  std::string tenu;
  const auto parts = Parties(chemin, tenu);
  // A blank path, or one of too many parts, opens nothing.
  if (!parts || parts->empty()) return -1;
  // Racine gives 0 for a first part that names no root.
  const int32_t racine = MagasinRegistre::Racine((*parts)[0]);
  MagasinRegistre* magasin = prog.services.registre;
  if (racine == 0 || !magasin) return -1;

  if (parts->size() == 1) {
    int32_t h;
    // A root alone is opened with an empty sub-key, giving a handle of its own that the caller
    // closes.
    return Réussi(magasin->Ouvrir(racine, {}, h)) ? h : -1;
  }
  std::vector<int32_t> ouvertes;
  int32_t courante = racine;
  for (std::size_t k = 1; k < parts->size(); ++k) {
    int32_t h;
    // Each level is opened from the handle of the one above it; on a failure every handle opened
    // so far is closed before -1.
    if (!Réussi(magasin->Ouvrir(courante, (*parts)[k], h))) {
      for (int32_t o : ouvertes) magasin->Fermer(o);
      return -1;
    }
    ouvertes.push_back(h);
    courante = h;
  }
  // Only the deepest handle is returned open. The intermediate ones are closed once it exists, and
  // the root value was not opened here, so it is not closed.
  for (std::size_t k = 0; k + 1 < ouvertes.size(); ++k) magasin->Fermer(ouvertes[k]);
  return courante;
}

int32_t Fermer_clé(Programme& prog, int32_t h) {
  MagasinRegistre* magasin = prog.services.registre;
  return magasin && Réussi(magasin->Fermer(h)) ? 0 : -1;
}

int32_t Créer_clé(Programme& prog, std::string_view chemin) {
  std::string tenu;
  const auto parts = Parties(chemin, tenu);
  if (!parts) return -1;
  // An empty path counts as another root and gives -2, and this test comes before the store is
  // checked.
  if (parts->empty() || MagasinRegistre::Racine((*parts)[0]) != MagasinRegistre::HKEY_CURRENT_USER) return -2;
  MagasinRegistre* magasin = prog.services.registre;
  if (!magasin) return -1;
  std::string sousClé;
  // The parts after the root are joined again with single backslashes, so doubled ones are gone; a
  // root alone gives an empty sub-key.
  for (std::size_t k = 1; k < parts->size(); ++k) {
    if (k > 1) sousClé += '\\';
    sousClé += (*parts)[k];
  }
  int32_t h;
  if (!Réussi(magasin->Créer(MagasinRegistre::HKEY_CURRENT_USER, sousClé, h))) return -1;
  // The new handle is closed at once: a 0 tells only that the key exists.
  return Réussi(magasin->Fermer(h)) ? 0 : -1;
}

int32_t Lire_registre(Programme& prog, std::string_view clé, std::string_view nom, std::string& valeur) {
  const int32_t h = Ouvrir_clé(prog, clé);
  if (h == -1) return -1;
  // Ouvrir_clé has already returned -1 when there is no store, so the pointer is not null here.
  MagasinRegistre& magasin = *prog.services.registre;
  std::string& tampon = prog.communs.TamponRegistre;
  tampon.clear();
  // A value of 256 characters or more counts as unread, and valeur is left as it was.
  const bool lu = Réussi(magasin.Lire(h, texte::Trim(nom), tampon)) &&
                  texte::Len(tampon) <= kLongueurValeurMaximum;
  magasin.Fermer(h);
  if (!lu) return -2;
  valeur = tampon;
  return 0;
}

int32_t Ecrire_registre(Programme& prog, std::string_view clé, std::string_view nom, std::string_view valeur) {
  const int32_t h = Ouvrir_clé(prog, clé);
  if (h == -1) return -1;
  MagasinRegistre& magasin = *prog.services.registre;
  // nom is passed as given, untrimmed, unlike in Lire_registre.
  const bool écrit = Réussi(magasin.Ecrire(h, nom, valeur));
  magasin.Fermer(h);
  return écrit ? 0 : -2;
}

int32_t Ecrire_registre_bis(Programme& prog, std::string_view clé, std::string_view nom, std::string_view valeur) {
  return Ecrire_registre(prog, clé, nom, valeur);
}

int32_t Enumérer_valeurs(Programme& prog, int32_t h, uint32_t index, std::string& nom, std::string& valeur) {
  MagasinRegistre* magasin = prog.services.registre;
  if (!magasin) return -1;
  std::string n, v;
  switch (magasin->ValeurNuméro(h, index, n, v)) {
    case RésultatRegistre::Succès:
      // A name too long for a 255-character buffer fails like a missing item, with -2, and leaves
      // nom and valeur unchanged.
      if (texte::Len(n) > kLongueurNomMaximum) return -2;
      nom = std::move(n);
      valeur = std::move(v);
      return 0;
    case RésultatRegistre::PoignéeInvalide:
      return -1;
    default:
      return -2;
  }
}

int32_t Enumérer_sous_clés(Programme& prog, int32_t h, uint32_t index, std::string& nom) {
  MagasinRegistre* magasin = prog.services.registre;
  if (!magasin) return -1;
  std::string n;
  switch (magasin->SousCléNuméro(h, index, n)) {
    case RésultatRegistre::Succès:
      // The same length rule as for value names applies.
      if (texte::Len(n) > kLongueurNomMaximum) return -2;
      nom = std::move(n);
      return 0;
    case RésultatRegistre::PoignéeInvalide:
      return -1;
    default:
      return -2;
  }
}

}  // namespace orvane
