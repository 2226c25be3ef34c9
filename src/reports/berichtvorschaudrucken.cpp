/*
 * Runs a report. BerichtErstellen reads the letterhead, finds the catalog entry, reads the data
 * query and the check query with values taken from the arguments and closes the database. It then
 * loads the layout, lets the entry's text function fill it from the check rows and paginates the
 * data rows into a Dokument. Database errors, lack of memory and any other std::exception are
 * logged, and the run then returns with its default result, Fehler. BerichtVorschauDrucken packs
 * its separate arguments into a Berichtsargumente, builds the document and then either prints it
 * or hands a new preview window to the replaceable VorschauAnzeigen hook.
 */
#include "berichtvorschaudrucken.h"

#include "berichtsausgabe.h"
#include "berichtskatalog.h"
#include "berichtvorschau.h"
#include "briefkopf.h"
#include "database.h"
#include "layoutlader.h"
#include "logbuch.h"
#include "logo.h"
#include "paginierung.h"

#include <QGuiApplication>
#include <QImage>
#include <QWidget>

namespace kalvento::berichte {

namespace {

const QString Beschreibung = QStringLiteral("Fehler Bericht Drucken");

// The hourglass while the runner works (only where a window system runs).
class Sanduhr {
public:
    // qobject_cast gives null under a plain QCoreApplication, so the cursor is changed only where
    // a GUI application runs. The destructor restores the cursor on every way out of the scope,
    // including exceptions.
    Sanduhr() : m_aktiv(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (m_aktiv)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Sanduhr() {
        if (m_aktiv)
            QGuiApplication::restoreOverrideCursor();
    }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;

private:
    bool m_aktiv;
};

Datentabelle abfrageLesen(data::Database& db, const QString& abfrage,
                          const QList<Abfrageparameter>& parameter,
                          const Berichtsargumente& argumente) {
    // Each of the entry's parameters is set by name, with the value ArgumentWert picks for its
    // kind.
    data::QueryDef query = db.QueryDefs(abfrage);
    for (const Abfrageparameter& p : parameter)
        query.setParameter(p.name, ArgumentWert(argumente, p.argument));
    data::Recordset rs = query.OpenRecordset(data::dbOpenSnapshot);
    QStringList spalten;
    for (int i = 0; i < rs.FieldCount(); ++i)
        spalten.append(rs.FieldName(i)); // the record layer already gives plain column names
    Datentabelle tabelle(spalten);
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList werte;
        werte.reserve(spalten.size());
        for (int i = 0; i < spalten.size(); ++i)
            werte.append(rs.Fields(i));
        // zeileAnfuegen pads or cuts the row to the number of columns.
        tabelle.zeileAnfuegen(std::move(werte));
    }
    rs.Close();
    query.Close();
    return tabelle;
}

// Closing what is already closed (3704) is passed over.
template <typename F> void schliessen(F&& f) {
    // Only the error for an already closed source is passed over. Every other DbError goes on to
    // the handlers in BerichtErstellen.
    try {
        f();
    } catch (const data::DbError& fehler) {
        if (fehler.nummer() != data::Fehlernummer::DatenquelleGeschlossen)
            throw;
    }
}

void protokollieren(int nummer, const QString& text, const QString& berichtsname) {
    const QString funktion = QStringLiteral("BerichtVorschauDrucken;") + berichtsname;
    // The log entry is filed under, for example, "BerichtVorschauDrucken;rptRechnung". If the log
    // cannot be written, the text goes to qWarning instead.
    if (!data::FehlerProtokollieren(data::DbError(nummer, text), Beschreibung, funktion))
        qWarning("%s: %s", qPrintable(funktion), qPrintable(text));
}

} // namespace

Berichtslauf BerichtErstellen(const Berichtsargumente& argumente, const TextMesser* messer) {
    Sanduhr sanduhr;
    Berichtslauf lauf;
    try {
        // The letterhead is read before the name is checked, so its failures are logged like any
        // other failure of the run.
        BriefkopfLesen();
        const Berichtseintrag* eintrag = BerichtSuchen(argumente.berichtsname);
        if (!eintrag) {
            lauf.ergebnis = Berichtsergebnis::UnbekannterBericht;
            return lauf;
        }
        data::Database db = data::OpenDatabase();
        // Both queries are read before the database is closed. The data rows are paginated, while
        // the check rows feed the run-time texts and decide whether there is anything to print.
        const Datentabelle daten =
            abfrageLesen(db, eintrag->datenquelle, eintrag->quellParameter, argumente);
        const Datentabelle pruefung =
            abfrageLesen(db, eintrag->pruefAbfrage, eintrag->pruefParameter, argumente);
        schliessen([&] { db.Close(); });
        // With no check row there is no document, even when the data query returned rows.
        if (pruefung.zeilenanzahl() < 1) {
            lauf.ergebnis = Berichtsergebnis::KeineDaten;
            return lauf;
        }

        Berichtslayout layout = LayoutLaden(eintrag->name);
        const Briefkopf& briefkopf = AktuellerBriefkopf();
        eintrag->texte(layout, pruefung, argumente, briefkopf);

        // Built on first use and reused for every later run that passes no measurer of its own.
        static const QtTextMesser schriftmesser;
        auto dokument = std::make_shared<Dokument>(
            Paginieren(layout, daten, eintrag->gruppenSpalten, messer ? *messer : schriftmesser));
        dokument->titel = eintrag->dokument;
        dokument->logo = LogoLaden(briefkopf.logo);
        dokument->argumente = argumente;
        lauf.dokument = std::move(dokument);
        lauf.ergebnis = Berichtsergebnis::Erstellt;
    } catch (const data::DbError& fehler) {
        protokollieren(fehler.nummer(), fehler.text(), argumente.berichtsname);
    } catch (const std::bad_alloc&) {
        protokollieren(Berichtsfehlercode::ZuWenigSpeicher,
                       QStringLiteral("Nicht genügend Speicher."), argumente.berichtsname);
    } catch (const std::exception& fehler) {
        // Any other std::exception is logged under code 5. A Berichtsfehler is a
        // std::runtime_error, so it is logged here as well.
        protokollieren(5, QString::fromLocal8Bit(fehler.what()), argumente.berichtsname);
    }
    return lauf;
}

void BerichtVorschauDrucken(const QString& berichtsname, bool drucken, int anzahl, int nummer,
                            int jahr, int monat, const QString& anwender, bool kopieSichtbar,
                            int mahnstufenID) {
    Berichtsargumente argumente;
    argumente.berichtsname = berichtsname;
    argumente.nummer = nummer;
    argumente.jahr = jahr;
    argumente.monat = monat;
    argumente.anwender = anwender;
    argumente.kopieSichtbar = kopieSichtbar;
    argumente.mahnstufenID = mahnstufenID;

    // Every result other than Erstellt returns without a message.
    const Berichtslauf lauf = BerichtErstellen(argumente);
    if (lauf.ergebnis != Berichtsergebnis::Erstellt)
        return;
    if (drucken) {
        try {
            Sanduhr sanduhr;
            // The hourglass is inside the try block, so stack unwinding restores the cursor before
            // the error message is shown.
            DokumentDrucken(*lauf.dokument, anzahl);
        } catch (const Berichtsfehler& fehler) {
            BerichtsfehlerMelden(fehler);
        }
        return;
    }
    // The preview takes shared ownership of the document.
    VorschauAnzeigen()(new BerichtVorschau(lauf.dokument));
}

std::function<void(QWidget*)>& VorschauAnzeigen() {
    // The default hook sets WA_DeleteOnClose, so closing the window deletes it and releases its
    // share of the document. A replacement hook has to handle the window's lifetime itself.
    static std::function<void(QWidget*)> anzeigen = [](QWidget* vorschau) {
        vorschau->setAttribute(Qt::WA_DeleteOnClose);
        vorschau->show();
    };
    return anzeigen;
}

} // namespace kalvento::berichte
