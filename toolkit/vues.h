#pragma once
// Inside the renderer: what it keeps for each control and each window, the canvases that paint
// the Image controls, and the small conversions shared by the files of the renderer.
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QHelpEvent>
#include <QFrame>
#include <QGroupBox>
#include <QMenuBar>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/forms.h"
#include "toolkit/rendu.h"

class QAction;
class QMouseEvent;
class QWheelEvent;
class QPainter;
class QTimer;

namespace orvane::toolkit {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
// "\r\n" of the game's texts shows as one line break.
QString SansCR(const std::string& s);
// A label shows "&" accelerators underlined in the classic toolkit; here the marker is dropped.
QString SansAccélérateur(const std::string& s);
Qt::Alignment Alignement(int a);
// What a label shows of a text in a box of that size: the text whole, or as much of it as fits
// followed by "…", on its last line when the label wraps (plier).
QString TexteTenant(const QString& texte, const QFont& police, QSize boîte, bool plier);
// A colour of a control in the windows' notation; an invalid colour leaves the toolkit's own.
QColor Couleur(const forms::Control& c, int32_t couleur);

// Records a property's new value; true when it must be given to the widget again.
template <class T, class U>
bool Changé(bool neuf, T& ancien, const U& nouveau) {
  if (!neuf && ancien == nouveau) return false;
  ancien = nouveau;
  return true;
}

// Where an Image control paints, in its container's widget.
QRect RectImage(const forms::Control& c, QPoint origine);

// A widget that paints the Image children of its control under its real child widgets, and turns
// a click on it into a click on the front-most control there.
class ConteneurImages {
 public:
  ConteneurImages(Rendu& r, forms::Control* c) : rendu(r), conteneur(c) {}
  virtual ~ConteneurImages() = default;
  virtual QWidget* widget() = 0;
  virtual QPoint Origine() const = 0;

  void Sale(const QRect& r);
  void ToutSale();
  // Repaints what changed since the last call.
  void Vider();

  void PeindreImages(QPainter& p, const QRect& exposé);
  forms::Control* Sous(QPoint pos) const;
  void Appui(QMouseEvent* e);
  void Relâche(QMouseEvent* e);
  void Double(QMouseEvent* e);
  bool Bulle(QHelpEvent* e);
  void Molette(QWheelEvent* e);

  Rendu& rendu;
  forms::Control* conteneur;  // nullptr once its form or control is gone
  std::vector<QRect> sales;
  bool tout = false;
  forms::Control* pressé = nullptr;
  bool appuiEnCours = false, doubleEnCours = false;
  int resteMolette = 0;  // eighths of a degree not yet a whole notch (fine-grained wheels)
};

// A widget of kind W that paints images and passes clicks and tips to its container's model.
template <class W>
class AvecImages : public W, public ConteneurImages {
 public:
  AvecImages(Rendu& r, forms::Control* c, QWidget* parent) : W(parent), ConteneurImages(r, c) {}
  QWidget* widget() override { return this; }

 protected:
  void mousePressEvent(QMouseEvent* e) override { Appui(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { Relâche(e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { Double(e); }
  void wheelEvent(QWheelEvent* e) override { Molette(e); }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ToolTip && Bulle(static_cast<QHelpEvent*>(e))) return true;
    return W::event(e);
  }
};

// The client area of a form and the picture box: a canvas.
class Toile : public AvecImages<QFrame> {
 public:
  Toile(Rendu& r, forms::Control* c, QWidget* parent);
  QPoint Origine() const override { return QPoint(frameWidth(), frameWidth()); }

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// A frame: its caption and border, its images, its controls.
class Cadre : public AvecImages<QGroupBox> {
 public:
  using AvecImages::AvecImages;
  QPoint Origine() const override { return QPoint(0, 0); }

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// What the renderer keeps for one control: its widget and the values last given to it.
struct Vue {
  forms::Control* c = nullptr;
  forms::Genre genre = forms::Genre::Label;
  const forms::Control* conteneur = nullptr;
  uint64_t génération = 0;
  QWidget* w = nullptr;
  ConteneurImages* images = nullptr;  // for a picture box or a frame
  QTimer* minuterie = nullptr;
  QAction* action = nullptr;  // menu
  // The connections live as long as the view; made with the first, most views have none.
  std::unique_ptr<QObject> jeton;
  QObject* Jeton() {
    if (!jeton) jeton = std::make_unique<QObject>();
    return jeton.get();
  }
  bool neuf = true;

  bool visible = false, enabled = false;
  QRect géométrie;
  std::string caption, text, tip, image;
  int valeur = INT_MIN;
  int alignement = 0, bordure = 0, barres = 0, maxLongueur = 0, tab = 0;
  int min = 0, max = 0, petit = 0, grand = 0, intervalle = 0;
  int32_t avant = 0, fond = 0;
  std::string police;
  double taille = 0;
  bool gras = false, italique = false, verrou = false, multi = false, coché = false;
  bool défaut = false, annulation = false;
  // Labels: what the caption was last fitted to (caption, box, font), and whether it was cut.
  std::tuple<std::string, QSize, QString> ajustement;
  bool coupée = false;
  // Besides its box and font, what the height its text needs was last measured for: whether its
  // caption was empty, its border.
  std::pair<bool, int> mesureTexte;
  // Lists: the rows shown (a folder list's start with the folders above its own).
  std::vector<std::string> lignes;
  int indice = INT_MIN;
  int nbAncêtres = 0;
  // Images.
  QRect rectPeint;
  bool étirée = false;
  // Containers: the stacking order last applied.
  std::vector<forms::Control*> ordre;
};

// The window of a form: its menu bar and its client area.
class FenêtreForme : public QWidget {
 public:
  FenêtreForme(Rendu& r, forms::Form& f);

  // Places the menu bar and the client area, and sizes the window to the form.
  void Disposer();
  // The widget that holds the children of a container (the client area for the form itself), and
  // where its client area starts in it.
  QWidget* WidgetConteneur(const forms::Control* conteneur) const;
  QPoint OrigineConteneur(const forms::Control* conteneur) const;

  Rendu& rendu;
  forms::Form* forme;  // nullptr once the form is unloaded
  Toile* client;
  QMenuBar* barre = nullptr;
  uint64_t structure = UINT64_MAX;
  std::vector<std::unique_ptr<Vue>> vues;
  std::unordered_map<const forms::Control*, Vue*> parControle;
  bool neuf = true;
  std::string titre, icône;
  QPoint position;
  int32_t fond = 0;
  int marge_ = 0;
  Qt::WindowFlags drapeaux;
  std::vector<forms::Control*> ordre;
  const forms::Control* focus = nullptr;
  std::vector<std::tuple<forms::Control*, const forms::Control*, bool, bool>> signatureMenus;
  bool tabulation = true;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
};

// How one kind of control is shown: its widget made once, then brought up to date from the model
// after every handler. Adding a kind of control is adding one of these.
class GenreVue {
 public:
  virtual ~GenreVue() = default;
  // Makes the widget (v.w), the timer or nothing, and connects the player's actions to the model.
  virtual void Créer(Rendu& r, Vue& v, QWidget* parent) const = 0;
  virtual void MettreÀJour(Rendu& r, FenêtreForme& fen, Vue& v) const = 0;
};

// A kind with a widget of its own: the properties every widget has, then its own, then its
// visibility once it is in its place.
class GenreWidget : public GenreVue {
 public:
  void MettreÀJour(Rendu& r, FenêtreForme& fen, Vue& v) const final;

 protected:
  virtual void Propres(Rendu& r, FenêtreForme& fen, Vue& v, bool neuf) const {}
};

const GenreVue& GenreVuePour(forms::Genre genre);
// The drive, folder and file lists.
const GenreVue& VueLecteurs();
const GenreVue& VueDossiers();
const GenreVue& VueFichiers();

}  // namespace orvane::toolkit
