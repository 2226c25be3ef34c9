/*
 * Edits one stored dunning level at a time. Clicking a level's radio button runs StufeWaehlen
 * through BefehlVerbinden, which records the level in m_stufe, clears every field and fills them
 * from MahnstufeLesen when the level has stored data. Speichern checks the title as required and
 * the three numbers, builds a Mahnstufe whose id is m_stufe, stores it with MahnstufeSpeichern and
 * writes the stored numbers back. Field indices carry meaning: txtMahnstufe 0 to 3 are title,
 * days, fee and grace period, and the two text fields continue the names as txtMahnstufe(4) and
 * (5).
 */
#include "frmmahnstufen.h"

#include "befehlsgrenze.h"
#include "eingabepruefung.h"
#include "fokusauswahl.h"
#include "mahnwesen.h"
#include "meldungsdienst.h"
#include "pflichtfelder.h"
#include "zahlfelder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace kalvento::shell;
using kalvento::data::Dezimal;
using kalvento::data::Geld;

namespace kalvento::invoicing {

namespace {

// Sets the object name and tooltip and returns the element itself, so creating, naming and
// assigning fit in one expression. The tooltip is read as UTF-8 because the literals contain
// umlauts.
template <class T> T* Benannt(T* element, const QString& name, const char* tooltip) {
    element->setObjectName(name);
    element->setToolTip(QString::fromUtf8(tooltip));
    return element;
}

// Builds the header or footer text field, named txtMahnstufe(index) so that both continue the
// numbering of the four line edits.
QPlainTextEdit* Textfeld(int index, const char* tooltip, QWidget* eltern) {
    auto* feld =
        Benannt(new QPlainTextEdit(eltern), QStringLiteral("txtMahnstufe(%1)").arg(index), tooltip);
    feld->setTabChangesFocus(true);
    // Five lines: a text of 400 characters in the window's width without scrolling.
    feld->setFixedHeight(feld->fontMetrics().lineSpacing() * 5 + 12);
    return feld;
}

} // namespace

frmMahnstufen::frmMahnstufen(QWidget* parent) : Kindfenster(parent) {
    setObjectName(QStringLiteral("frmMahnstufen"));
    setWindowTitle(QStringLiteral("Mahnstufen"));

    auto* wahl = new QGroupBox(QStringLiteral("Mahnstufe wählen"), this);
    auto* optionen = new QHBoxLayout(wahl);
    // The index runs from 1 to MahnstufenAnzahl, so optMahnstufe[i] and the level number agree and
    // slot 0 stays null.
    for (int i = 1; i <= MahnstufenAnzahl; ++i) {
        optMahnstufe[i] = new QRadioButton(QStringLiteral("Stufe %1").arg(i), wahl);
        optMahnstufe[i]->setObjectName(QStringLiteral("optMahnstufe(%1)").arg(i));
        optionen->addWidget(optMahnstufe[i]);
        // Each button passes its own level. Clicking the already chosen level again still reloads
        // the fields, which drops unsaved edits.
        BefehlVerbinden(optMahnstufe[i], &QRadioButton::clicked, this,
                        QStringLiteral("frmMahnstufen.optMahnstufe_Click"),
                        [this, i] { StufeWaehlen(i); });
    }
    optionen->addStretch(1);

    const char* tooltips[] = {
        "Geben Sie eine Bezeichnung der Mahnstufe ein! (wird auf dem Bericht als Überschrift "
        "angedruckt)",
        "Dauer der Mahnstufe in Tagen", "Gebühren dieser Mahnstufe", "Nachfrist in Tagen"};
    // The index also goes into the object name, so the title is txtMahnstufe(0) and the grace
    // period txtMahnstufe(3).
    for (int i = 0; i < 4; ++i)
        txtMahnstufe[i] =
            Benannt(new QLineEdit(this), QStringLiteral("txtMahnstufe(%1)").arg(i), tooltips[i]);
    // Days: two digits. The fee: a German amount, shown with two decimals when left.
    for (int i : {1, 3}) {
        txtMahnstufe[i]->setMaxLength(2);
        // The pattern allows zero to two digits, so an empty field is accepted here. The range
        // check is left to GanzzahlLesen in Speichern.
        txtMahnstufe[i]->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,2}")), txtMahnstufe[i]));
        txtMahnstufe[i]->setAlignment(Qt::AlignRight);
    }
    txtMahnstufe[2]->setAlignment(Qt::AlignRight);
    // Sets up the fee as a number field, with the grace period as the field that follows it.
    ZahlenfeldEinrichten(txtMahnstufe[2], txtMahnstufe[3]);
    // Widths follow the advance of the digit 0 in the field's font: six digits for the days and
    // the grace period, twelve for the fee.
    const int zahlbreite =
        txtMahnstufe[2]->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 6;
    for (int i : {1, 3})
        txtMahnstufe[i]->setFixedWidth(zahlbreite);
    txtMahnstufe[2]->setFixedWidth(zahlbreite * 2);
    txtKopftext =
        Textfeld(4, "Geben Sie ein Kopftext für den Bericht ein (max. 400 Zeichen)!", this);
    txtFusstext =
        Textfeld(5, "Geben Sie ein Fusstext für den Bericht ein (max 400 Zeichen)!", this);

    cmdSpeichern =
        Benannt(new QPushButton(QStringLiteral("&Speichern / Ändern"), this),
                QStringLiteral("cmdSpeichern"), "Speichern bzw. Ändern der ausgewählten Mahstufe");
    cmdAbbrechen = Benannt(new QPushButton(QStringLiteral("&Abbrechen"), this),
                           QStringLiteral("cmdAbbrechen"), "Abbrechen und Schließen");
    // Neither button becomes the default button when it gets focus.
    for (QPushButton* knopf : {cmdSpeichern, cmdAbbrechen})
        knopf->setAutoDefault(false);

    // Each label is the buddy of its field, so the & shortcut in the label moves focus to that
    // field.
    auto beschriftung = [this](const char* text, QWidget* feld) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setBuddy(feld);
        return label;
    };
    auto* felder = new QGridLayout;
    felder->addWidget(beschriftung("&Bezeichnung:", txtMahnstufe[0]), 0, 0);
    felder->addWidget(txtMahnstufe[0], 0, 1, 1, 6);
    felder->addWidget(beschriftung("&Mahntage:", txtMahnstufe[1]), 1, 0);
    felder->addWidget(txtMahnstufe[1], 1, 1);
    felder->addWidget(beschriftung("&Gebühren:", txtMahnstufe[2]), 1, 2, Qt::AlignRight);
    felder->addWidget(txtMahnstufe[2], 1, 3);
    felder->addWidget(beschriftung("&Nachfrist:", txtMahnstufe[3]), 1, 4, Qt::AlignRight);
    felder->addWidget(txtMahnstufe[3], 1, 5);
    felder->addWidget(beschriftung("&Kopftext:", txtKopftext), 2, 0, Qt::AlignTop);
    felder->addWidget(txtKopftext, 2, 1, 1, 6);
    felder->addWidget(beschriftung("&Fußtext:", txtFusstext), 3, 0, Qt::AlignTop);
    felder->addWidget(txtFusstext, 3, 1, 1, 6);
    // Column 6 takes the extra width. The number fields keep their fixed widths, while the title
    // and the texts span into it.
    felder->setColumnStretch(6, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdSpeichern);
    knoepfe->addWidget(cmdAbbrechen);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wahl);
    layout->addLayout(felder);
    layout->addStretch(1);
    layout->addLayout(knoepfe);

    TextBeiFokusMarkieren(this);
    BefehlVerbinden(cmdSpeichern, &QPushButton::clicked, this,
                    QStringLiteral("frmMahnstufen.cmdSpeichern_Click"), [this] { Speichern(); });
    // Abbrechen closes without saving, so edits made since the last StufeWaehlen or Speichern are
    // lost.
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QWidget::close);
}

// The width is 9000 twips converted to pixels for this widget; the height is the layout's own.
QSize frmMahnstufen::sizeHint() const {
    // Wide enough that a letter text of 400 characters shows in a few lines.
    return {TwipsZuPixel(9000, this), QWidget::sizeHint().height()};
}

// Empties all four line edits and both texts, so a level without stored data shows blank fields.
void frmMahnstufen::FelderLeeren() {
    for (QLineEdit* feld : txtMahnstufe)
        feld->clear();
    txtKopftext->clear();
    txtFusstext->clear();
}

// m_stufe and the checked button are set before reading. A level with no stored data therefore
// still counts as chosen, and Speichern can store it under that id.
void frmMahnstufen::StufeWaehlen(int stufe) {
    m_stufe = stufe;
    optMahnstufe[stufe]->setChecked(true);
    FelderLeeren();
    // An empty result means the level has no stored data, and the cleared fields stay as they are.
    const std::optional<Mahnstufe> gelesen = MahnstufeLesen(stufe);
    if (!gelesen)
        return;
    txtMahnstufe[0]->setText(gelesen->bezeichnung);
    txtMahnstufe[1]->setText(QString::number(gelesen->mahntage));
    txtMahnstufe[2]->setText(gelesen->gebuehr.zahl());
    txtMahnstufe[3]->setText(QString::number(gelesen->nachfrist));
    txtKopftext->setPlainText(gelesen->kopftext);
    txtFusstext->setPlainText(gelesen->fusstext);
}

// Each check ends the method early with nothing stored. PflichtfelderPruefen returns true when the
// title is missing, and GanzzahlLesen and DezimalLesen return an empty optional for a rejected
// entry.
void frmMahnstufen::Speichern() {
    if (m_stufe == 0) {
        Meldung(QStringLiteral("Bitte wählen Sie zuerst eine Mahnstufe aus (Stufe 1, 2 oder 3). "
                               "Es wurde nichts gespeichert."),
                Symbol::Warnung);
        return;
    }
    if (PflichtfelderPruefen({txtMahnstufe[0]}))
        return;
    // Both day counts accept 0 to MahntageHoechstens, on top of the field's two-digit limit.
    const auto mahntage =
        GanzzahlLesen(txtMahnstufe[1], QStringLiteral("Mahntage"), 0, MahntageHoechstens);
    if (!mahntage)
        return;
    const auto gebuehr = DezimalLesen(txtMahnstufe[2], QStringLiteral("Gebühren"), Dezimal(0),
                                      Dezimal(9999999, 2), Dezimal(0), 2);
    if (!gebuehr)
        return;
    const auto nachfrist =
        GanzzahlLesen(txtMahnstufe[3], QStringLiteral("Nachfrist"), 0, MahntageHoechstens);
    if (!nachfrist)
        return;

    Mahnstufe stufe;
    stufe.id = m_stufe;
    stufe.bezeichnung = txtMahnstufe[0]->text();
    stufe.mahntage = int(*mahntage);
    stufe.gebuehr = Geld::produkt({*gebuehr});
    stufe.nachfrist = int(*nachfrist);
    stufe.kopftext = txtKopftext->toPlainText();
    stufe.fusstext = txtFusstext->toPlainText();
    // The returned record replaces stufe, so the fields below show what MahnstufeSpeichern stored
    // rather than what was typed.
    try {
        stufe = MahnstufeSpeichern(stufe);
    } catch (const data::DbError& fehler) {
        // Only an invalid entry is answered here with a warning; any other database error goes on
        // to the caller.
        if (fehler.nummer() != Mahnfehler::UngueltigeAngabe)
            throw;
        Meldung(fehler.text() + QStringLiteral("\nEs wurde nichts gespeichert."), Symbol::Warnung);
        return;
    }
    // The fields show what was stored: 0 for empty numbers, the fee with two decimals.
    txtMahnstufe[1]->setText(QString::number(stufe.mahntage));
    txtMahnstufe[2]->setText(stufe.gebuehr.zahl());
    txtMahnstufe[3]->setText(QString::number(stufe.nachfrist));
    Meldung(QStringLiteral("Mahnstufe wurde gespeichert/geändert!"), Symbol::Information);
}

} // namespace kalvento::invoicing
