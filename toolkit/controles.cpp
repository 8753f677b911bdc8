// One entry per kind of control: the widget it gets and how it follows its model.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <unordered_set>

#include "toolkit/vues.h"

namespace orvane::toolkit {

using forms::Control;
using forms::Form;
using forms::Genre;

namespace {

// The height a control needs for its text not to be cut across at its font: the font's height and
// what the widget keeps around the text. None for a control without a text.
int HauteurTexte(const Vue& v) {
  const QWidget* w = v.w;
  const Control& c = *v.c;
  const int police = w->fontMetrics().height();
  auto autour = [&](QStyle::SubElement texte) {
    QStyleOptionButton o;
    o.initFrom(w);
    return o.rect.height() - w->style()->subElementRect(texte, &o, w).height();
  };
  switch (v.genre) {
    case Genre::Label: return c.Caption.empty() ? 0 : police + w->height() - w->contentsRect().height();
    case Genre::OptionButton: return c.Caption.empty() ? 0 : police + autour(QStyle::SE_RadioButtonContents);
    case Genre::CheckBox: return c.Caption.empty() ? 0 : police + autour(QStyle::SE_CheckBoxContents);
    case Genre::CommandButton: return c.Caption.empty() ? 0 : police + autour(QStyle::SE_PushButtonContents);
    case Genre::TextBox: return c.MultiLine ? 0 : w->minimumSizeHint().height();
    default: return 0;
  }
}

class VueÉtiquette : public GenreWidget {
 public:
  void Créer(Rendu&, Vue& v, QWidget* parent) const override {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    v.w = l;
  }
  void Propres(Rendu&, FenêtreForme&, Vue& v, bool neuf) const override {
    auto* l = static_cast<QLabel*>(v.w);
    const Control& c = *v.c;
    // A label one line tall shows that line clipped, not the top of a second one.
    const bool plier = c.Height >= 2 * l->fontMetrics().lineSpacing();
    if (l->wordWrap() != plier) l->setWordWrap(plier);
    // A caption too long for its box ends with "…" where it is cut, and shows whole in the tip.
    if (Changé(neuf, v.ajustement, std::tuple(c.Caption, l->contentsRect().size(), l->font().key()))) {
      const QString entier = SansAccélérateur(c.Caption);
      const QString montré = TexteTenant(entier, l->font(), l->contentsRect().size(), plier);
      l->setText(montré);
      const bool coupée = montré != entier;
      if (coupée || v.coupée) l->setToolTip(coupée && c.ToolTipText.empty() ? entier : Q(c.ToolTipText));
      v.coupée = coupée;
    }
    if (Changé(neuf, v.alignement, c.Alignment)) l->setAlignment(Alignement(c.Alignment) | Qt::AlignTop);
  }
};

// A single-line box is a line edit, a multi-line one a text editor: a box that changes between the
// two gets a new widget.
class VueTexte : public GenreWidget {
 public:
  void Créer(Rendu& r, Vue& v, QWidget* parent) const override {
    Control* pc = v.c;
    QObject* j = v.Jeton();
    if (pc->MultiLine) {
      auto* t = new QPlainTextEdit(parent);
      t->setTabChangesFocus(true);
      QObject::connect(t, &QPlainTextEdit::textChanged, j, [&r, t, pc, &v] {
        // Not toPlainText: it turns the no-break spaces French puts before ":", "!", "?" into spaces.
        QString s = t->document()->toRawText();
        for (QChar& ch : s)
          if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator || ch == QChar(0xFDD0) || ch == QChar(0xFDD1))
            ch = u'\n';
        const auto ucs = s.toUcs4();
        if (pc->MaxLength > 0 && ucs.size() > pc->MaxLength) {
          s = QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs.constData()), pc->MaxLength);
          const QSignalBlocker b(t);
          t->setPlainText(s);
          t->moveCursor(QTextCursor::End);
        }
        std::string texte = s.toStdString();
        // The game's multi-line texts break lines with CR LF.
        std::string crlf;
        for (char ch : texte) {
          if (ch == '\n') crlf += '\r';
          crlf += ch;
        }
        if (crlf == pc->Text) return;
        pc->Text = v.text = crlf;
        r.Distribuer([pc] { pc->ChangeEvent(); });
      });
      v.w = t;
    } else {
      auto* t = new QLineEdit(parent);
      QObject::connect(t, &QLineEdit::textEdited, j, [&r, pc, &v](const QString& s) {
        pc->Text = v.text = s.toStdString();
        r.Distribuer([pc] { pc->ChangeEvent(); });
      });
      v.w = t;
    }
    v.multi = pc->MultiLine;
  }

  void Propres(Rendu&, FenêtreForme&, Vue& v, bool neuf) const override {
    const Control& c = *v.c;
    const bool texte = Changé(neuf, v.text, c.Text);
    if (c.MultiLine) {
      auto* t = static_cast<QPlainTextEdit*>(v.w);
      if (texte) {
        const QSignalBlocker b(t);
        t->setPlainText(SansCR(c.Text));
      }
      if (Changé(neuf, v.verrou, c.Locked)) t->setReadOnly(c.Locked);
      if (Changé(neuf, v.bordure, c.BorderStyle)) t->setFrameShape(c.BorderStyle == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
      if (Changé(neuf, v.barres, c.ScrollBars)) {
        t->setHorizontalScrollBarPolicy(c.ScrollBars & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        t->setVerticalScrollBarPolicy(c.ScrollBars & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        t->setLineWrapMode(c.ScrollBars & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
      }
      if (Changé(neuf, v.alignement, c.Alignment)) {
        QTextOption opt = t->document()->defaultTextOption();
        opt.setAlignment(Alignement(c.Alignment));
        t->document()->setDefaultTextOption(opt);
      }
      Changé(neuf, v.maxLongueur, c.MaxLength);
    } else {
      auto* t = static_cast<QLineEdit*>(v.w);
      if (Changé(neuf, v.maxLongueur, c.MaxLength)) t->setMaxLength(c.MaxLength > 0 ? c.MaxLength : 32767);
      if (texte) {
        const QSignalBlocker b(t);
        t->setText(Q(c.Text));
      }
      if (Changé(neuf, v.verrou, c.Locked)) {
        t->setReadOnly(c.Locked);
        // A read-only box is no stop for the keyboard: when the button that had the focus hides,
        // the focus passes it by.
        t->setFocusPolicy(c.Locked ? Qt::ClickFocus : Qt::StrongFocus);
      }
      if (Changé(neuf, v.bordure, c.BorderStyle)) t->setFrame(c.BorderStyle != 0);
      if (Changé(neuf, v.alignement, c.Alignment)) t->setAlignment(Alignement(c.Alignment) | Qt::AlignVCenter);
    }
  }
};

class VueBouton : public GenreWidget {
 public:
  void Créer(Rendu& r, Vue& v, QWidget* parent) const override {
    auto* b = new QPushButton(parent);
    b->setAutoDefault(false);
    Control* pc = v.c;
    QObject::connect(b, &QPushButton::clicked, v.Jeton(), [&r, pc] { r.Distribuer([pc] { pc->ClickEvent(); }); });
    v.w = b;
  }
  void Propres(Rendu& r, FenêtreForme&, Vue& v, bool neuf) const override {
    auto* b = static_cast<QPushButton*>(v.w);
    const Control& c = *v.c;
    if (Changé(neuf, v.caption, c.Caption)) b->setText(SansCR(c.Caption));
    if (Changé(neuf, v.image, c.Picture().chemin)) {
      const QPixmap& px = r.Images().Pixmap(c.Picture().chemin);
      b->setIcon(px.isNull() ? QIcon() : QIcon(px));
      if (!px.isNull()) b->setIconSize(px.size());
    }
  }
};

// Check boxes and option buttons: a caption and a value that only the model changes.
class VueÀValeur : public GenreWidget {
 public:
  void Propres(Rendu&, FenêtreForme&, Vue& v, bool neuf) const override {
    auto* b = static_cast<QAbstractButton*>(v.w);
    const Control& c = *v.c;
    if (Changé(neuf, v.caption, c.Caption)) b->setText(SansCR(c.Caption));
    if (Changé(neuf, v.valeur, c.Value())) {
      const QSignalBlocker bl(b);
      MontrerValeur(b, c.Value());
    }
  }

 protected:
  // After a click the box shows the model's value again, whatever Qt did.
  static void SurClic(Rendu& r, Vue& v, QAbstractButton* b, std::function<void(Control&)> clic) {
    Control* pc = v.c;
    QObject::connect(b, &QAbstractButton::clicked, v.Jeton(), [&r, pc, &v, clic] {
      v.valeur = INT_MIN;
      r.Distribuer([pc, clic] { clic(*pc); });
    });
    v.w = b;
  }
  virtual void MontrerValeur(QAbstractButton* b, int valeur) const = 0;
};

class VueCase : public VueÀValeur {
 public:
  void Créer(Rendu& r, Vue& v, QWidget* parent) const override {
    SurClic(r, v, new QCheckBox(parent), [](Control& c) { c.SetValue(c.Value() == 1 ? 0 : 1); });
  }
  void MontrerValeur(QAbstractButton* b, int valeur) const override {
    static_cast<QCheckBox*>(b)->setCheckState(valeur == 1 ? Qt::Checked : valeur == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  }
};

class VueOption : public VueÀValeur {
 public:
  void Créer(Rendu& r, Vue& v, QWidget* parent) const override {
    auto* b = new QRadioButton(parent);
    b->setAutoExclusive(false);  // the model clears the other buttons of the container
    SurClic(r, v, b, [](Control& c) {
      if (c.Value() == 0) c.SetValue(1);
    });
  }
  void MontrerValeur(QAbstractButton* b, int valeur) const override { b->setChecked(valeur != 0); }
};

// A frame or a picture box: a widget that holds controls and paints the images among them.
template <class W>
class VueConteneur : public GenreWidget {
 public:
  void Créer(Rendu& r, Vue& v, QWidget* parent) const override {
    auto* w = new W(r, v.c, parent);
    v.w = w;
    v.images = w;
  }
};

class VueCadre : public VueConteneur<Cadre> {
 public:
  void Propres(Rendu&, FenêtreForme&, Vue& v, bool neuf) const override {
    if (Changé(neuf, v.caption, v.c->Caption)) static_cast<QGroupBox*>(v.w)->setTitle(SansCR(v.c->Caption));
  }
};

class VueToile : public VueConteneur<Toile> {
 public:
  void Propres(Rendu&, FenêtreForme& fen, Vue& v, bool neuf) const override {
    auto* t = static_cast<Toile*>(v.w);
    const Control& c = *v.c;
    if (Changé(neuf, v.bordure, c.BorderStyle)) {
      t->setFrameStyle(c.BorderStyle == 0 ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
      t->setLineWidth(2);
      t->ToutSale();
      // The children's places move with the border.
      for (Control* e : c.Enfants())
        if (auto it = fen.parControle.find(e); it != fen.parControle.end()) it->second->neuf = true;
    }
    if (Changé(neuf, v.image, c.Picture().chemin)) t->ToutSale();
  }
};

class VueBarre : public GenreWidget {
 public:
  void Créer(Rendu& r, Vue& v, QWidget* parent) const override {
    Control* pc = v.c;
    auto* s = new QScrollBar(pc->genre() == Genre::HScrollBar ? Qt::Horizontal : Qt::Vertical, parent);
    // Only a released thumb, an arrow or a click on the track changes the value.
    s->setTracking(false);
    QObject::connect(s, &QScrollBar::valueChanged, v.Jeton(), [&r, pc, &v](int valeur) {
      v.valeur = INT_MIN;
      r.Distribuer([pc, valeur] { pc->SetValue(valeur); });
    });
    v.w = s;
  }
  void Propres(Rendu&, FenêtreForme&, Vue& v, bool neuf) const override {
    auto* s = static_cast<QScrollBar*>(v.w);
    const Control& c = *v.c;
    const QSignalBlocker b(s);
    if (Changé(neuf, v.min, c.Min) | Changé(neuf, v.max, c.Max)) {
      s->setRange(std::min(c.Min, c.Max), std::max(c.Min, c.Max));
      v.valeur = INT_MIN;
    }
    if (Changé(neuf, v.petit, c.SmallChange)) s->setSingleStep(std::max(1, c.SmallChange));
    if (Changé(neuf, v.grand, c.LargeChange)) s->setPageStep(std::max(1, c.LargeChange));
    if (Changé(neuf, v.valeur, c.Value()) && !s->isSliderDown()) s->setValue(c.Value());
  }
};

class VueMinuterie : public GenreVue {
 public:
  void Créer(Rendu& r, Vue& v, QWidget*) const override {
    QObject* j = v.Jeton();
    Control* pc = v.c;
    v.minuterie = new QTimer(j);
    QObject::connect(v.minuterie, &QTimer::timeout, j, [&r, pc] {
      if (r.EnSynchro()) return;  // a tick can wait for the next one
      r.Distribuer([pc] { pc->Tick(); });
    });
  }
  void MettreÀJour(Rendu&, FenêtreForme&, Vue& v) const override {
    const Control& c = *v.c;
    const bool actif = c.Enabled && c.Interval > 0;
    const bool avant = v.enabled;
    if (Changé(v.neuf, v.enabled, actif) | Changé(v.neuf, v.intervalle, c.Interval)) {
      if (!actif)
        v.minuterie->stop();
      else if (!avant || !v.minuterie->isActive() || v.minuterie->interval() != c.Interval)
        v.minuterie->start(c.Interval);
    }
    v.neuf = false;
  }
};

// An Image has no widget: its container paints it, so a change marks the places to repaint.
class VueImage : public GenreVue {
 public:
  void Créer(Rendu&, Vue&, QWidget*) const override {}
  void MettreÀJour(Rendu&, FenêtreForme& fen, Vue& v) const override {
    const Control& c = *v.c;
    auto* ci = dynamic_cast<ConteneurImages*>(fen.WidgetConteneur(v.conteneur));
    const QRect r = c.Visible && !c.Picture().Vide() ? RectImage(c, fen.OrigineConteneur(v.conteneur)) : QRect();
    if (!v.neuf && r == v.rectPeint && c.Stretch == v.étirée && c.Picture().chemin == v.image) return;
    if (ci) {
      ci->Sale(v.rectPeint);
      ci->Sale(r);
    }
    v.rectPeint = r;
    v.étirée = c.Stretch;
    v.image = c.Picture().chemin;
    v.neuf = false;
  }
};

// Menus live in the window's menu bar, which follows them as a whole.
class VueSansWidget : public GenreVue {
 public:
  void Créer(Rendu&, Vue&, QWidget*) const override {}
  void MettreÀJour(Rendu&, FenêtreForme&, Vue&) const override {}
};

}  // namespace

void GenreWidget::MettreÀJour(Rendu& r, FenêtreForme& fen, Vue& v) const {
  const Control& c = *v.c;
  QWidget* w = v.w;
  if (!w) return;
  const bool neuf = v.neuf;

  const QPoint o = fen.OrigineConteneur(v.conteneur);
  const QRect g(o.x() + c.Left, o.y() + c.Top, std::max(0, c.Width), std::max(0, c.Height));
  const bool placé = Changé(neuf, v.géométrie, g);
  if (placé) w->setGeometry(g);
  if (Changé(neuf, v.enabled, c.Enabled)) w->setEnabled(c.Enabled);
  if (Changé(neuf, v.tip, c.ToolTipText)) w->setToolTip(Q(c.ToolTipText));
  if (Changé(neuf, v.tab, c.TabIndex)) fen.tabulation = true;

  const bool police = Changé(neuf, v.police, c.FontName) | Changé(neuf, v.taille, c.FontSize) |
                      Changé(neuf, v.gras, c.FontBold) | Changé(neuf, v.italique, c.FontItalic);
  // A new widget already has the default type and colours: setting them again costs each widget
  // a round of change events, and a window has hundreds.
  const bool policeParDéfaut = c.FontName.empty() && c.FontSize <= 0 && !c.FontBold && !c.FontItalic;
  if (police && !(neuf && policeParDéfaut)) {
    QFont f = QApplication::font(w);
    if (!c.FontName.empty()) f.setFamily(Q(c.FontName));
    if (c.FontSize > 0) f.setPointSizeF(c.FontSize);
    f.setBold(c.FontBold);
    f.setItalic(c.FontItalic);
    w->setFont(f);
  }
  const bool couleurs = Changé(neuf, v.avant, c.ForeColor) | Changé(neuf, v.fond, c.BackColor);
  if (couleurs && !(neuf && !Couleur(c, c.ForeColor).isValid() && !Couleur(c, c.BackColor).isValid())) {
    QPalette p;
    if (const QColor col = Couleur(c, c.ForeColor); col.isValid()) {
      for (auto groupe : {QPalette::Active, QPalette::Inactive})
        for (auto rôle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(groupe, rôle, col);
    }
    const QColor fond = Couleur(c, c.BackColor);
    if (fond.isValid())
      for (auto rôle : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(rôle, fond);
    w->setPalette(p);
    if (v.genre != Genre::PictureBox) w->setAutoFillBackground(fond.isValid() && v.genre != Genre::TextBox);
  }

  Propres(r, fen, v, neuf);
  // A text is never cut across: a control shorter than its text at its font grows down to it, the
  // others keep their place.
  if (placé | police | Changé(neuf, v.mesureTexte, std::pair(c.Caption.empty(), c.BorderStyle))) {
    const QRect tenant = g.adjusted(0, 0, 0, std::max(0, HauteurTexte(v) - g.height()));
    if (w->geometry() != tenant) w->setGeometry(tenant);
  }
  // Visibility last, once the widget is in its place.
  if (Changé(neuf, v.visible, c.Visible)) w->setVisible(c.Visible);
  v.neuf = false;
}

const GenreVue& GenreVuePour(Genre genre) {
  static const VueÉtiquette étiquette;
  static const VueTexte texte;
  static const VueBouton bouton;
  static const VueCase caseÀCocher;
  static const VueOption option;
  static const VueCadre cadre;
  static const VueToile toile;
  static const VueBarre barre;
  static const VueMinuterie minuterie;
  static const VueImage image;
  static const VueSansWidget sansWidget;
  switch (genre) {
    case Genre::Label: return étiquette;
    case Genre::TextBox: return texte;
    case Genre::CommandButton: return bouton;
    case Genre::CheckBox: return caseÀCocher;
    case Genre::OptionButton: return option;
    case Genre::Frame: return cadre;
    case Genre::PictureBox: return toile;
    case Genre::HScrollBar:
    case Genre::VScrollBar: return barre;
    case Genre::Timer: return minuterie;
    case Genre::Image: return image;
    case Genre::DriveListBox: return VueLecteurs();
    case Genre::DirListBox: return VueDossiers();
    case Genre::FileListBox: return VueFichiers();
    case Genre::Menu:
    case Genre::Form: break;
  }
  return sansWidget;
}

// ---------------------------------------------------------------------------------------------
// The views of a window follow its controls as they come and go.

void Rendu::Réconcilier(FenêtreForme& w) {
  Form& f = *w.forme;
  std::unordered_set<const Control*> présents;
  présents.reserve(f.Contrôles().size());
  for (const auto& c : f.Contrôles()) présents.insert(c.get());
  // A control freed and another made at the same address is told apart by kind and container.
  for (auto it = w.vues.begin(); it != w.vues.end();) {
    Vue& v = **it;
    if (!présents.count(v.c) || v.c->genre() != v.genre || v.c->Container() != v.conteneur) {
      DétruireVue(w, v);
      it = w.vues.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& c : f.Contrôles())
    if (!w.parControle.count(c.get())) w.vues.push_back(CréerVue(w, *c));
  w.structure = f.Structure();
  w.tabulation = true;
}

void Rendu::DétruireVue(FenêtreForme& w, Vue& v) {
  w.parControle.erase(v.c);
  if (v.images) {
    v.images->conteneur = nullptr;
  }
  if (v.genre == Genre::Image && v.rectPeint.isValid()) {
    QWidget* cont = w.WidgetConteneur(v.conteneur);
    if (auto* ci = dynamic_cast<ConteneurImages*>(cont)) ci->Sale(v.rectPeint);
  }
  if (v.minuterie) v.minuterie->stop();
  if (v.w) {
    parWidget_.remove(v.w);
    v.w->hide();
    v.w->deleteLater();
  }
  if (v.action) v.action->setVisible(false);
}

std::unique_ptr<Vue> Rendu::CréerVue(FenêtreForme& w, Control& c) {
  auto vue = std::make_unique<Vue>();
  Vue& v = *vue;
  v.c = &c;
  v.genre = c.genre();
  v.conteneur = c.Container();
  v.génération = ++génération_;
  GenreVuePour(c.genre()).Créer(*this, v, w.WidgetConteneur(c.Container()));
  if (v.w) {
    parWidget_.insert(v.w, &v);
    v.w->show();  // shown or hidden by the model at once
  }
  w.parControle[&c] = &v;
  return vue;
}

}  // namespace orvane::toolkit
