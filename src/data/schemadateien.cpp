/*
 * Reads the schema files embedded as Qt resources and splits the file of stored queries into named
 * queries. AbfragenLesen walks the text line by line. A marker line hands the lines gathered so
 * far to abschliessen, which stores them as the query of the previous marker, and then opens a new
 * query with its name and declarations. Other comment lines are dropped, and every remaining line
 * after a marker is collected. Names clash regardless of case, so "qSumme" and "qsumme" are
 * duplicates. Every failure throws DbError with SyntaxFehler.
 */
#include "schemadateien.h"

#include "dberror.h"

#include <QFile>
#include <QSet>

// Outside any namespace, as the resource system requires. The schema files are compiled
// into the static library, which the linker would otherwise drop.
static void schemaRessourcenLaden() {
    Q_INIT_RESOURCE(schema);
}

namespace kalvento::data {
namespace {

DbError schemaFehler(const QString& text) {
    return DbError(Fehlernummer::SyntaxFehler, text);
}

const QString Marke = QStringLiteral("-- @abfrage");

void abschliessen(QList<GespeicherteAbfrage>& abfragen, GespeicherteAbfrage& offen,
                  QStringList& zeilen) {
    // An empty name means no marker has been seen yet, so nothing is stored; text before the first
    // marker is never collected.
    if (offen.name.isEmpty())
        return;
    QString sql = zeilen.join('\n').trimmed();
    // Only one closing semicolon is removed, so "SELECT 1;\n" is stored as "SELECT 1".
    if (sql.endsWith(';'))
        sql.chop(1);
    sql = sql.trimmed();
    if (sql.isEmpty())
        throw schemaFehler("Die gespeicherte Abfrage " + offen.name + " hat keinen SQL-Text.");
    offen.sqlText = sql;
    abfragen.append(offen);
    offen = {};
    zeilen.clear();
}

} // namespace

QString SchemaDatei(const QString& name) {
    schemaRessourcenLaden();
    QFile datei(":/schema/" + name);
    if (!datei.open(QIODevice::ReadOnly))
        throw schemaFehler("Die Schemadatei " + name + " fehlt im Programm.");
    return QString::fromUtf8(datei.readAll());
}

QList<GespeicherteAbfrage> AbfragenLesen(const QString& dateitext) {
    QList<GespeicherteAbfrage> abfragen;
    GespeicherteAbfrage offen;
    QStringList zeilen;
    QSet<QString> namen;
    for (const QString& zeile : dateitext.split('\n')) {
        const QString bereinigt = zeile.trimmed();
        if (bereinigt.startsWith(Marke)) {
            abschliessen(abfragen, offen, zeilen);
            const QString rest = bereinigt.mid(Marke.size()).trimmed();
            // The first space after the name separates it from the declarations: "-- @abfrage
            // qJahr prmJahr int16" gives name "qJahr" and parameter "prmJahr int16".
            const qsizetype leer = rest.indexOf(' ');
            offen.name = leer < 0 ? rest : rest.left(leer);
            offen.parameter = leer < 0 ? QString() : rest.mid(leer + 1).trimmed();
            if (offen.name.isEmpty())
                throw schemaFehler("Eine Markierung \"-- @abfrage\" nennt keinen Namen.");
            if (namen.contains(offen.name.toLower()))
                throw schemaFehler("Die gespeicherte Abfrage " + offen.name +
                                   " ist doppelt vorhanden.");
            namen.insert(offen.name.toLower());
            continue;
        }
        // Comment lines document the file; the stored text is plain SQL, so the program may
        // wrap it in further SQL.
        if (bereinigt.startsWith("--"))
            continue;
        if (!offen.name.isEmpty())
            zeilen.append(zeile.trimmed().isEmpty() ? QString() : zeile);
    }
    abschliessen(abfragen, offen, zeilen);
    return abfragen;
}

QList<ParameterDeklaration> ParameterDeklarationen(const QString& deklarationen) {
    static const QStringList typen{"int16", "int32", "byte", "number",
                                   "text",  "date",  "time", "yesno"};
    QList<ParameterDeklaration> liste;
    for (const QString& teil : deklarationen.split(',', Qt::SkipEmptyParts)) {
        const QStringList woerter = teil.simplified().split(' ', Qt::SkipEmptyParts);
        // Each comma-separated part must be exactly a name and a known type. The type is matched
        // case-insensitively and stored lower-case, so "prmJahr INT16" becomes {"prmJahr",
        // "int16"}. An empty list yields no declarations.
        if (woerter.size() != 2 || !typen.contains(woerter.at(1).toLower()))
            throw schemaFehler("Die Parameterangabe \"" + teil.trimmed() + "\" ist ungültig.");
        liste.append({woerter.at(0), woerter.at(1).toLower()});
    }
    return liste;
}

} // namespace kalvento::data
