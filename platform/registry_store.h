#pragma once
// The per-user registry of this platform: a hierarchy of keys holding named text values, kept in
// one human-readable UTF-8 file (by default ~/.config/orvane/registre.txt).
//
// The file has one section per key and one line per value:
//
//   [HKEY_CURRENT_USER\Software\Brisqual\Orvane]
//   version=Version 1.00 du 24/02/2007
//   @=the default value (the value named "")
//
// In names and values "\\" is a backslash, "\n", "\r", "\t" and "\xHH" stand for those bytes, and
// "\ ", "\=", "\@", "\;", "\#", "\[" for the character itself; blanks that are not escaped around a
// name or a value are not part of it, so hand edits with "nom = valeur" read as expected. Lines
// starting with ";" or "#" are comments.
//
// Key and value names compare without regard to letter case and keep the case they were created
// with. Only HKEY_CURRENT_USER can be written; keys of the other roots are read where the file holds
// them.
//
// Every change takes an exclusive lock beside the file, brings its copy of the file up to date,
// applies the change and replaces the file atomically, so that two programs writing at once lose
// nothing. The file is parsed once per change of its content, whoever made it; between changes a
// call costs one stat, and for two seconds after one, a comparison of the content. A file with undecodable lines or sections, or keys nested deeper than
// kProfondeurMaximale, is read without them, and copied aside whole before the first write
// replaces it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

enum class RésultatRegistre {
  Succès,
  Introuvable,      // no such key or value
  Fin,              // enumeration: no item at this index
  PoignéeInvalide,  // the handle is not open
  Refusé,           // the store cannot or may not make this change
};

class MagasinRegistre {
 public:
  // The predefined keys, as 32-bit handles.
  static constexpr int32_t HKEY_CLASSES_ROOT = static_cast<int32_t>(0x80000000u);
  static constexpr int32_t HKEY_CURRENT_USER = static_cast<int32_t>(0x80000001u);
  static constexpr int32_t HKEY_LOCAL_MACHINE = static_cast<int32_t>(0x80000002u);
  static constexpr int32_t HKEY_USERS = static_cast<int32_t>(0x80000003u);
  static constexpr int32_t HKEY_PERFORMANCE_DATA = static_cast<int32_t>(0x80000004u);
  static constexpr int32_t HKEY_CURRENT_CONFIG = static_cast<int32_t>(0x80000005u);
  static constexpr int kNombreRacines = 6;
  // Levels below a root, as in the classic registry; deeper keys are neither read nor created.
  static constexpr std::size_t kProfondeurMaximale = 512;
  // The predefined key of a root name, whatever its letter case; 0 when none.
  static int32_t Racine(std::string_view nom);

  // The per-user file: $XDG_CONFIG_HOME/orvane/registre.txt, else ~/.config/orvane/registre.txt.
  static std::string FichierParDéfaut();

  explicit MagasinRegistre(std::string fichier);
  virtual ~MagasinRegistre();
  MagasinRegistre(const MagasinRegistre&) = delete;
  MagasinRegistre& operator=(const MagasinRegistre&) = delete;

  // Opens the sub-key nom (one level, no "\") of parent (a predefined key or an open handle); an
  // empty nom opens parent itself again. h is set only on success.
  virtual RésultatRegistre Ouvrir(int32_t parent, std::string_view nom, int32_t& h);
  // Opens the sub-key path chemin ("a\b\c") of parent, creating every missing level; an existing
  // key is opened and nothing is written. Refused under any root but HKEY_CURRENT_USER.
  virtual RésultatRegistre Créer(int32_t parent, std::string_view chemin, int32_t& h);
  virtual RésultatRegistre Lire(int32_t h, std::string_view nom, std::string& valeur);
  // Sets the value nom ("" is the default value) of the open key h; the key must still exist.
  virtual RésultatRegistre Ecrire(int32_t h, std::string_view nom, std::string_view valeur);
  // The index-th value of the key (0-based, in the order of creation): Fin past the last.
  virtual RésultatRegistre ValeurNuméro(int32_t h, uint32_t index, std::string& nom, std::string& valeur);
  // The index-th sub-key name of the key (0-based, in the order of creation): Fin past the last.
  virtual RésultatRegistre SousCléNuméro(int32_t h, uint32_t index, std::string& nom);
  // Closing a predefined key does nothing and succeeds, as it does on the classic platform.
  virtual RésultatRegistre Fermer(int32_t h);

  const std::string& Fichier() const { return fichier_; }
  std::size_t PoignéesOuvertes() const { return poignées_.size(); }
  // What went wrong with the file so far (damaged lines, copies kept aside, refused writes).
  const std::vector<std::string>& Avertissements() const { return avertissements_; }

  struct Clé;

 private:
  struct Lecture;
  struct Poignée {
    int32_t racine = 0;
    std::vector<std::string> niveaux;  // as the store spells them
  };

  // The file as it is now, parsed again only when its content changed.
  Lecture& Actualiser();
  static Clé* Trouver(Lecture& l, const Poignée& p);
  int32_t NouvellePoignée(Poignée p);
  bool Départ(int32_t parent, Poignée& p) const;
  const Poignée* PoignéeDe(int32_t h) const;
  // Runs change on the freshly read tree under the lock, and writes the file when it says so.
  template <class F>
  RésultatRegistre Modifier(F&& change);
  bool GarderCopie(const std::string& contenu);
  void Avertir(std::string message);

  std::string fichier_;
  std::map<int32_t, Poignée> poignées_;
  int32_t prochaine_ = 1;
  std::vector<std::string> avertissements_;
  std::string dernierDommage_;  // the damaged content already reported
  std::unique_ptr<Lecture> lecture_;
};

}  // namespace orvane
