/*
 * Searches the customer table by name or by number and hands a found customer to the window that
 * opened the search. A change to the criterion, the similar-names box or the text resets the hit
 * counter through EingabeGeaendert. Suchen asks the static Treffer for all matches, picks one by
 * m_naechsterTreffer and passes it to the KundenEmpfaenger registered under the caller name that
 * Aufruf stored. Aufruf also resets the counter each time the window is opened.
 */
#include "frmsuchen.h"

#include "befehlsgrenze.h"
#include "database.h"
#include "eingabepruefung.h"
#include "empfaenger.h"
#include "logbuch.h"
#include "meldungsdienst.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::masterdata {

namespace {

// The criterion is recognised by comparing the drop-down's current text with these two texts, so
// the item texts and these constants must stay equal.
const char* const NachName = "Kundenname";
const char* const NachNummer = "Kunden Nr.";

// "%" and "_" typed by the user are matched as themselves.
QString LikeMaskiert(QString text) {
    // Backslash is doubled first because it is the escape character named in the query; doubled
    // after the other two, it would also double their escapes. Example: 50%_a becomes 50\%\_a.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    text.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return text;
}

} // namespace

frmSuchen::frmSuchen(QWidget* parent) : Kindfenster(parent) {
    setWindowTitle(QStringLiteral("Suchen...."));
    setzeFesteGroesse(true);

    cmbSearch = new QComboBox(this);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    cmbSearch->setToolTip(QStringLiteral("Suchkriterium auswählen"));
    cmbSearch->addItems({QString::fromUtf8(NachName), QString::fromUtf8(NachNummer)});
    chkSeach = new QCheckBox(QStringLiteral("ähnliche Namen"), this);
    chkSeach->setObjectName(QStringLiteral("chkSeach"));
    chkSeach->setToolTip(QStringLiteral("Findet gleich oder ähnliche Namen"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setToolTip(QStringLiteral("Benötigte Eingabe hier"));
    txtSearch->setMinimumWidth(txtSearch->fontMetrics().averageCharWidth() * 30);
    cmdSearch = new QPushButton(QStringLiteral("&Suchen"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(QStringLiteral("Suchen nach....durchführen"));
    cmdSearch->setEnabled(false);
    cmdSearch->setDefault(true);
    // Wide enough for the longer label Weitersuchen plus four average characters, so the button
    // keeps its width when its text switches.
    cmdSearch->setMinimumWidth(
        cmdSearch->fontMetrics().horizontalAdvance(QStringLiteral("Weitersuchen")) +
        cmdSearch->fontMetrics().averageCharWidth() * 4);

    auto* layout = new QGridLayout(this);
    auto* kriterium = new QLabel(QStringLiteral("Suchen nach:"), this);
    kriterium->setBuddy(cmbSearch);
    auto* eingabe = new QLabel(QStringLiteral("Suchtext:"), this);
    eingabe->setBuddy(txtSearch);
    layout->addWidget(kriterium, 0, 0);
    layout->addWidget(cmbSearch, 0, 1);
    layout->addWidget(chkSeach, 0, 2);
    layout->addWidget(eingabe, 1, 0);
    layout->addWidget(txtSearch, 1, 1, 1, 2);
    layout->addWidget(cmdSearch, 2, 2, Qt::AlignRight);
    layout->setColumnStretch(1, 1);

    connect(cmbSearch, &QComboBox::currentIndexChanged, this, &frmSuchen::KriteriumGeaendert);
    connect(chkSeach, &QCheckBox::toggled, this, &frmSuchen::EingabeGeaendert);
    connect(txtSearch, &QLineEdit::textChanged, this, &frmSuchen::EingabeGeaendert);
    // Enter presses "&Suchen" (the default button), Esc closes the window.
    setzeStandardKnopf(cmdSearch);
    setzeEscSchliesst(true);
    BefehlVerbinden(cmdSearch, &QPushButton::clicked, this, QStringLiteral("frmSuchen.Suchen"),
                    [this] { Suchen(); });
    KriteriumGeaendert();
}

void frmSuchen::Aufruf(const QString& aufrufer) {
    m_aufrufer = aufrufer;
    m_naechsterTreffer = 0;
    cmdSearch->setText(QStringLiteral("&Suchen"));
}

void frmSuchen::KriteriumGeaendert() {
    // Similar names only apply to a name search; for numbers the box is disabled, and Suchen then
    // ignores its tick.
    chkSeach->setEnabled(cmbSearch->currentText() == QLatin1String(NachName));
    EingabeGeaendert();
}

// A changed criterion or text starts a new search.
void frmSuchen::EingabeGeaendert() {
    cmdSearch->setEnabled(!txtSearch->text().isEmpty());
    cmdSearch->setText(QStringLiteral("&Suchen"));
    m_naechsterTreffer = 0;
}

QList<QPair<int, QString>> frmSuchen::Treffer(const QString& kriterium, const QString& text,
                                              bool aehnlich) {
    QList<QPair<int, QString>> treffer;
    if (text.isEmpty())
        return treffer;
    Database db = OpenDatabase();
    Recordset rs;
    if (kriterium == QLatin1String(NachNummer)) {
        const std::optional<qint64> nummer = GanzzahlAusText(text);
        // Text that is not a whole number, or lies outside -Int16Max - 1 to Int16Max, gives no
        // hits and runs no query.
        if (!nummer || *nummer < -Int16Max - 1 || *nummer > Int16Max)
            return treffer; // letters or a number no customer can have
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Kunden WHERE KundenNr = ?"),
                              dbOpenSnapshot, 0, {int(*nummer)});
    } else if (aehnlich) {
        // The text is wrapped in % so it may stand anywhere in the name; its own % and _ are
        // masked first.
        rs = db.OpenRecordset(
            QStringLiteral("SELECT * FROM Kunden WHERE Name LIKE ? ESCAPE '\\' ORDER BY KundenNr"),
            dbOpenSnapshot, 0, {QLatin1Char('%') + LikeMaskiert(text) + QLatin1Char('%')});
    } else {
        rs = db.OpenRecordset(
            QStringLiteral("SELECT * FROM Kunden WHERE Name = ? ORDER BY KundenNr"), dbOpenSnapshot,
            0, {text});
    }
    for (; !rs.Eof(); rs.MoveNext())
        treffer.append({rs.Fields(QStringLiteral("KundenNr")).toInt(),
                        rs.Fields(QStringLiteral("Name")).toString()});
    return treffer;
}

void frmSuchen::Suchen() {
    const QString text = txtSearch->text();
    if (text.isEmpty())
        return;
    QList<QPair<int, QString>> treffer;
    try {
        treffer =
            Treffer(cmbSearch->currentText(), text, chkSeach->isEnabled() && chkSeach->isChecked());
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Suchen eines Kunden."),
                             QStringLiteral("frmSuchen.cmdSearch_Click"));
    }
    if (treffer.isEmpty()) {
        m_naechsterTreffer = 0;
        cmdSearch->setText(QStringLiteral("&Suchen"));
        Meldung(QStringLiteral("Kein Datensatz gefunden. Bitte versuchen Sie es erneut!"),
                Symbol::Information);
        return;
    }
    // Cycles through the hits. With 3 hits the counter runs 0, 1, 2, giving the first, second and
    // third customer; the fourth press computes 3 % 3 = 0 and shows the first again. The modulo
    // also keeps the index valid when a repeated search returns fewer hits than before.
    const auto& [kundenNr, name] = treffer.at(m_naechsterTreffer % treffer.size());
    m_naechsterTreffer = (m_naechsterTreffer % treffer.size()) + 1;
    cmdSearch->setText(QStringLiteral("Weitersuchen"));
    // Nothing is handed over when no receiver is known for the caller name.
    if (KundenEmpfaenger* empfaenger = KundenEmpfaengerFuer(m_aufrufer))
        empfaenger->KundeUebernehmen(kundenNr, name);
}

} // namespace kalvento::masterdata
