/*
 * Builds report layouts from JSON: each layout is parsed into bands and their elements, and named
 * styles are applied before each element's own settings. The common styles come first, and a
 * layout's own styles of the same name replace them. LayoutLaden reads a layout file and the
 * common style file from Qt resources, passes both to LayoutAusJson and keeps the result per
 * report name for the rest of the process. Each problem found, from a JSON syntax error to an
 * unknown style, is raised through fehler as a DbError that names its source.
 */
#include "layoutlader.h"

#include "dberror.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kalvento::berichte {

namespace {

constexpr int LayoutFehlerhaft = 3011; // "object not found / not usable" of the engine

// Marked noreturn, so after a failed check the caller's code goes on as if the value were valid;
// for example, *it in artLesen is only reached for a key that was found.
[[noreturn]] void fehler(const QString& quelle, const QString& text) {
    throw data::DbError(LayoutFehlerhaft,
                        QStringLiteral("Berichtslayout %1: %2").arg(quelle, text));
}

// Starts from the given font and overrides only the keys present, so a style that sets just
// groesse keeps the family and weight it inherits.
Schrift schriftLesen(const QJsonObject& o, Schrift s) {
    if (o.contains("familie"))
        s.familie = o.value("familie").toString();
    if (o.contains("groesse"))
        s.groesse = o.value("groesse").toDouble();
    if (o.contains("fett"))
        s.fett = o.value("fett").toBool();
    if (o.contains("kursiv"))
        s.kursiv = o.value("kursiv").toBool();
    if (o.contains("unterstrichen"))
        s.unterstrichen = o.value("unterstrichen").toBool();
    return s;
}

QColor farbeLesen(const QString& quelle, const QJsonValue& v) {
    // A missing or non-string value becomes an empty string and so an invalid colour, which is
    // reported like any unparsable name.
    const QColor c(v.toString());
    if (!c.isValid())
        fehler(quelle, QStringLiteral("ungültige Farbe \"%1\"").arg(v.toString()));
    return c;
}

Elementart artLesen(const QString& quelle, const QString& art) {
    // Keys are case sensitive, so "Label" is rejected. The table is built once, on first use.
    static const QHash<QString, Elementart> arten{
        {"label", Elementart::Label}, {"feld", Elementart::Feld}, {"summe", Elementart::Summe},
        {"linie", Elementart::Linie}, {"band", Elementart::Band}, {"bild", Elementart::Bild}};
    const auto it = arten.find(art);
    if (it == arten.end())
        fehler(quelle, QStringLiteral("unbekannte Elementart \"%1\"").arg(art));
    return *it;
}

Bereichsart bereichsartLesen(const QString& quelle, const QString& art) {
    static const QHash<QString, Bereichsart> arten{
        {"berichtskopf", Bereichsart::Berichtskopf}, {"seitenkopf", Bereichsart::Seitenkopf},
        {"gruppenkopf", Bereichsart::Gruppenkopf},   {"detail", Bereichsart::Detail},
        {"gruppenfuss", Bereichsart::Gruppenfuss},   {"seitenfuss", Bereichsart::Seitenfuss},
        {"berichtsfuss", Bereichsart::Berichtsfuss}};
    const auto it = arten.find(art);
    if (it == arten.end())
        fehler(quelle, QStringLiteral("unbekannte Bereichsart \"%1\"").arg(art));
    return *it;
}

// Applies the settings of one JSON object (a style or the element itself) to an element.
void eigenschaftenAnwenden(const QString& quelle, const QJsonObject& o, Element& e) {
    if (o.contains("text"))
        e.text = o.value("text").toString();
    if (o.contains("spalte"))
        e.spalte = o.value("spalte").toString();
    if (o.contains("format"))
        e.format = o.value("format").toString();
    // Only the three given words are accepted; anything else fails, including a non-string value,
    // which reads as empty.
    if (o.contains("ausrichtung")) {
        const QString a = o.value("ausrichtung").toString();
        if (a == "links")
            e.ausrichtung = Ausrichtung::Links;
        else if (a == "mitte")
            e.ausrichtung = Ausrichtung::Mitte;
        else if (a == "rechts")
            e.ausrichtung = Ausrichtung::Rechts;
        else
            fehler(quelle, QStringLiteral("unbekannte Ausrichtung \"%1\"").arg(a));
    }
    if (o.contains("schrift"))
        e.schrift = schriftLesen(o.value("schrift").toObject(), e.schrift);
    if (o.contains("farbe"))
        e.farbe = farbeLesen(quelle, o.value("farbe"));
    if (o.contains("hintergrund"))
        e.hintergrund = farbeLesen(quelle, o.value("hintergrund"));
    if (o.contains("rahmen"))
        e.rahmen = o.value("rahmen").toBool();
    if (o.contains("waechst"))
        e.kannWachsen = o.value("waechst").toBool();
    if (o.contains("hoechstens"))
        e.hoechstens = o.value("hoechstens").toDouble();
    // Any value other than "mitte" turns vertical centring off rather than failing.
    if (o.contains("senkrecht"))
        e.senkrechtMittig = o.value("senkrecht").toString() == "mitte";
    if (o.contains("sichtbar"))
        e.sichtbar = o.value("sichtbar").toBool();
    // Any value other than "natuerlich" selects Einpassen rather than failing.
    if (o.contains("bildmodus"))
        e.bildmodus = o.value("bildmodus").toString() == "natuerlich" ? Bildmodus::Natuerlich
                                                                      : Bildmodus::Einpassen;
}

Element elementLesen(const QString& quelle, const QJsonObject& o, const Schrift& grundschrift,
                     const QJsonObject& stile) {
    Element e;
    // The layout's base font is set first, so styles and the element's own schrift refine it
    // instead of replacing it.
    e.schrift = grundschrift;
    e.art = artLesen(quelle, o.value("art").toString());
    e.name = o.value("name").toString();
    const QJsonArray pos = o.value("pos").toArray();
    if (pos.size() != 4)
        fehler(quelle,
               QStringLiteral("Element \"%1\" braucht pos [x, y, breite, hoehe]").arg(e.name));
    e.x = pos.at(0).toDouble();
    e.y = pos.at(1).toDouble();
    e.breite = pos.at(2).toDouble();
    e.hoehe = pos.at(3).toDouble();
    // Style names are split on spaces and applied from left to right, so a later style overrides
    // an earlier one. The element's own keys are applied after all styles and override them.
    if (o.contains("stil")) {
        const QStringList namen = o.value("stil").toString().split(' ', Qt::SkipEmptyParts);
        for (const QString& stil : namen) {
            if (!stile.contains(stil))
                fehler(quelle, QStringLiteral("unbekannter Stil \"%1\"").arg(stil));
            eigenschaftenAnwenden(quelle, stile.value(stil).toObject(), e);
        }
    }
    eigenschaftenAnwenden(quelle, o, e);
    // The column is checked after styles are applied, so a style may supply it for a field or a
    // sum.
    if ((e.art == Elementart::Feld || e.art == Elementart::Summe) && e.spalte.isEmpty())
        fehler(quelle, QStringLiteral("Element \"%1\" braucht eine Spalte").arg(e.name));
    return e;
}

} // namespace

Berichtslayout LayoutAusJson(const QByteArray& json, const QString& quelle,
                             const QByteArray& basisStile) {
    QJsonParseError parseFehler;
    // fromJson returns a null document on a syntax error. A top-level array passes this check, but
    // it yields an empty object, so the width check at the end fails.
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseFehler);
    if (doc.isNull())
        fehler(quelle, parseFehler.errorString());
    const QJsonObject wurzel = doc.object();

    Berichtslayout layout;
    layout.name = wurzel.value("name").toString();
    layout.breite = wurzel.value("breite").toDouble();
    layout.faltmarken = wurzel.value("faltmarken").toBool();
    const QJsonArray raender = wurzel.value("raender").toArray();
    // Margins are taken only from exactly four numbers, otherwise the defaults stay; the second
    // and third JSON values trade places in the stored order.
    if (raender.size() == 4) {
        layout.raender = {raender.at(0).toDouble(), raender.at(2).toDouble(),
                          raender.at(1).toDouble(), raender.at(3).toDouble()};
    }
    const Schrift grundschrift = schriftLesen(wurzel.value("schrift").toObject(), Schrift{});
    // The common styles are parsed without an error check; a layout style of the same name
    // replaces the common one.
    QJsonObject stile = QJsonDocument::fromJson(basisStile).object();
    const QJsonObject eigeneStile = wurzel.value("stile").toObject();
    for (auto it = eigeneStile.begin(); it != eigeneStile.end(); ++it)
        stile.insert(it.key(), it.value());

    for (const QJsonValue& bv : wurzel.value("bereiche").toArray()) {
        const QJsonObject bo = bv.toObject();
        Bereich b;
        b.name = bo.value("name").toString();
        b.art = bereichsartLesen(quelle, bo.value("art").toString());
        b.hoehe = bo.value("hoehe").toDouble();
        // A band is visible unless sichtbar is given as false.
        b.sichtbar = bo.value("sichtbar").toBool(true);
        for (const QJsonValue& ev : bo.value("elemente").toArray())
            b.elemente.append(elementLesen(quelle, ev.toObject(), grundschrift, stile));
        layout.bereiche.append(b);
    }
    // Checked only after all bands are read, so an error in an element is reported before a
    // missing width.
    if (layout.breite <= 0 || layout.bereiche.isEmpty())
        fehler(quelle, QStringLiteral("Breite oder Bereiche fehlen"));
    return layout;
}

Berichtslayout LayoutLaden(const QString& berichtsname) {
    // Keyed by the exact report name and never cleared. A failed load throws before the insert, so
    // the next call tries again.
    static QHash<QString, Berichtslayout> geladen;
    const auto it = geladen.constFind(berichtsname);
    // Returned by value, so callers can set texts and visibility on their copy without changing
    // the cached layout.
    if (it != geladen.constEnd())
        return *it;
    const QString pfad = QStringLiteral(":/layouts/%1.json").arg(berichtsname);
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        fehler(berichtsname, QStringLiteral("Layoutdatei %1 fehlt").arg(pfad));
    QFile stile(QStringLiteral(":/layouts/stile.json"));
    if (!stile.open(QIODevice::ReadOnly))
        fehler(berichtsname, QStringLiteral("die gemeinsamen Stile fehlen"));
    // Errors while parsing name the resource path as their source, while a missing file names the
    // report.
    const Berichtslayout layout = LayoutAusJson(datei.readAll(), pfad, stile.readAll());
    geladen.insert(berichtsname, layout);
    return layout;
}

} // namespace kalvento::berichte
