/*
 * Keeps one process-wide Meldungsdienst in a function-local unique_ptr. If nothing has been
 * installed, a QtMeldungsdienst is created on first use. The free functions turn an empty caption
 * into the program title and forward the call to whatever service is current at that moment.
 * QtMeldungsdienst builds QMessageBox, QInputDialog and QFileDialog objects parented to the active
 * window, gives the buttons German texts and shows the boxes through Zeigen. Every call to
 * SetzeMeldungsdienst also points the data layer at a static DatenMeldungsZiel, which forwards to
 * the same free functions.
 */
#include "meldungsdienst.h"

#include "meldungen.h"
#include "programmumgebung.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace kalvento::shell {

namespace {

QString TitelOderProgramm(const QString& titel) {
    // Only an empty caption is replaced with the program title. A caption made of blanks is kept
    // as it is.
    return titel.isEmpty() ? QString::fromUtf8(data::ProgrammTitel) : titel;
}

QMessageBox::Icon QtSymbol(Symbol symbol) {
    switch (symbol) {
    case Symbol::Information:
        return QMessageBox::Information;
    case Symbol::Warnung:
        return QMessageBox::Warning;
    case Symbol::Fehler:
        return QMessageBox::Critical;
    case Symbol::Frage:
        return QMessageBox::Question;
    case Symbol::Keins:
        break;
    }
    // Symbol::Keins and any value not listed above get no icon.
    return QMessageBox::NoIcon;
}

// Lets the data layer's few messages reach the user through the same service.
class DatenMeldungsZiel : public data::MeldungsZiel {
public:
    void melden(const QString& text, const QString& titel, data::MeldungsSymbol symbol) override {
        // Every data-layer symbol other than Warnung or Fehler is shown with the information icon.
        Symbol s = Symbol::Information;
        if (symbol == data::MeldungsSymbol::Warnung)
            s = Symbol::Warnung;
        else if (symbol == data::MeldungsSymbol::Fehler)
            s = Symbol::Fehler;
        // The adapter goes through the free function rather than a stored service, so an empty
        // caption also gets the program title and the service current at the time of the call is
        // used.
        Meldung(text, s, titel);
    }
    bool fragen(const QString& text, const QString& titel, bool neinVorbelegt) override {
        return Frage(text, neinVorbelegt, titel);
    }
    QString dateiSpeichern(const QString& titel, const QString& vorschlag,
                           const QString& filter) override {
        return DateiSpeichern(titel, vorschlag, filter);
    }
};

std::unique_ptr<Meldungsdienst>& Dienst() {
    // The pointer stays empty until SetzeMeldungsdienst runs, whether that call is explicit or
    // made lazily by AktuellerMeldungsdienst.
    static std::unique_ptr<Meldungsdienst> dienst;
    return dienst;
}

} // namespace

namespace {
// Plain text buttons: the themes' button icons make the boxes look busy. A short text
// would give a box narrower than its caption, which the title bar then cuts short: the
// box is kept at least as wide as the caption.
int Zeigen(QMessageBox& box) {
    for (QAbstractButton* knopf : box.buttons())
        knopf->setIcon(QIcon());
    if (auto* raster = qobject_cast<QGridLayout*>(box.layout())) {
        // Worked example: a caption 200 px wide with a title bar metric of 24 px gives 200 + 24 *
        // 4 = 296 px.
        const int breite = box.fontMetrics().horizontalAdvance(box.windowTitle()) +
                           box.style()->pixelMetric(QStyle::PM_TitleBarHeight) * 4;
        // The spacer has zero height and takes a new row spanning every column. Its Minimum
        // horizontal policy stops the layout from becoming narrower than breite. This is only done
        // when the box's layout is a QGridLayout.
        raster->addItem(new QSpacerItem(breite, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                        raster->rowCount(), 0, 1, raster->columnCount());
    }
    // The return value of exec is the value of the standard button that was clicked, which the
    // callers compare against.
    return box.exec();
}
} // namespace

void QtMeldungsdienst::meldung(const QString& text, Symbol symbol, const QString& titel) {
    QMessageBox box(QtSymbol(symbol), titel, text, QMessageBox::Ok, QApplication::activeWindow());
    Zeigen(box);
}

bool QtMeldungsdienst::frage(const QString& text, const QString& titel, bool neinVorbelegt) {
    QMessageBox box(QMessageBox::Question, titel, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    // The default button is the one that Enter triggers.
    box.setDefaultButton(neinVorbelegt ? QMessageBox::No : QMessageBox::Yes);
    return Zeigen(box) == QMessageBox::Yes;
}

Antwort QtMeldungsdienst::frageMitAbbrechen(const QString& text, const QString& titel) {
    QMessageBox box(QMessageBox::Question, titel, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    box.setDefaultButton(QMessageBox::Yes);
    // Esc picks Cancel. The default branch below also turns any other result into Abbrechen.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (Zeigen(box)) {
    case QMessageBox::Yes:
        return Antwort::Ja;
    case QMessageBox::No:
        return Antwort::Nein;
    default:
        return Antwort::Abbrechen;
    }
}

std::optional<QString> QtMeldungsdienst::eingabe(const QString& text, const QString& titel,
                                                 const QString& vorgabe) {
    bool ok = false;
    const QString wert = QInputDialog::getText(QApplication::activeWindow(), titel, text,
                                               QLineEdit::Normal, vorgabe, &ok);
    // Cancelling gives nullopt. Confirming an empty field gives an empty string, so callers can
    // tell the two apart.
    if (!ok)
        return std::nullopt;
    return wert;
}

QString QtMeldungsdienst::dateiOeffnen(const QString& titel, const QString& verzeichnis,
                                       const QString& filter) {
    // QFileDialog returns an empty string when the dialog is cancelled, which is what the
    // interface promises.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), titel, verzeichnis, filter);
}

QString QtMeldungsdienst::dateiSpeichern(const QString& titel, const QString& vorschlag,
                                         const QString& filter) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titel, vorschlag, filter);
}

QString QtMeldungsdienst::verzeichnisWaehlen(const QString& titel, const QString& verzeichnis) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titel, verzeichnis);
}

bool QtMeldungsdienst::wiederholen(const QString& text, const QString& titel) {
    QMessageBox box(QMessageBox::Warning, titel, text, QMessageBox::Retry | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.button(QMessageBox::Retry)->setText(QStringLiteral("&Wiederholen"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    box.setDefaultButton(QMessageBox::Retry);
    return Zeigen(box) == QMessageBox::Retry;
}

Meldungsdienst* SetzeMeldungsdienst(std::unique_ptr<Meldungsdienst> dienst) {
    static DatenMeldungsZiel datenZiel;
    // A null argument installs the real dialogs. Assigning the new service destroys the one it
    // replaces.
    Dienst() = dienst ? std::move(dienst) : std::make_unique<QtMeldungsdienst>();
    // datenZiel is static, so the pointer handed to the data layer stays valid for the rest of the
    // program. Setting it again on every call does no harm.
    data::SetzeMeldungsZiel(&datenZiel);
    return Dienst().get();
}

Meldungsdienst& AktuellerMeldungsdienst() {
    // The first use without an installed service falls back to the real dialogs.
    if (!Dienst())
        SetzeMeldungsdienst(nullptr);
    return *Dienst();
}

void Meldung(const QString& text, Symbol symbol, const QString& titel) {
    AktuellerMeldungsdienst().meldung(text, symbol, TitelOderProgramm(titel));
}

bool Frage(const QString& text, bool neinVorbelegt, const QString& titel) {
    return AktuellerMeldungsdienst().frage(text, TitelOderProgramm(titel), neinVorbelegt);
}

Antwort FrageMitAbbrechen(const QString& text, const QString& titel) {
    return AktuellerMeldungsdienst().frageMitAbbrechen(text, TitelOderProgramm(titel));
}

std::optional<QString> Eingabe(const QString& text, const QString& titel, const QString& vorgabe) {
    return AktuellerMeldungsdienst().eingabe(text, TitelOderProgramm(titel), vorgabe);
}

QString DateiOeffnen(const QString& titel, const QString& verzeichnis, const QString& filter) {
    return AktuellerMeldungsdienst().dateiOeffnen(TitelOderProgramm(titel), verzeichnis, filter);
}

QString DateiSpeichern(const QString& titel, const QString& vorschlag, const QString& filter) {
    return AktuellerMeldungsdienst().dateiSpeichern(TitelOderProgramm(titel), vorschlag, filter);
}

QString VerzeichnisWaehlen(const QString& titel, const QString& verzeichnis) {
    return AktuellerMeldungsdienst().verzeichnisWaehlen(TitelOderProgramm(titel), verzeichnis);
}

bool Wiederholen(const QString& text, const QString& titel) {
    return AktuellerMeldungsdienst().wiederholen(text, TitelOderProgramm(titel));
}

} // namespace kalvento::shell
