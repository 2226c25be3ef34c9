-- Stored queries with parameters. Each begins with a marker line
--     -- @abfrage <name> <parameter declarations>
-- and runs to the next marker. The installation stores the SQL text (without its comment
-- lines) and the declarations in MSysAbfragen; the program sets the parameters by name.
-- Parameter types: int16, int32, byte, number, text, date, time, yesno.
-- A month parameter of type text takes a month number or "*" for all months.
-- Every computed column has a comment line saying what it computes.

-- @abfrage qryArbeitsKopf prmArbeitsJahr int16, prmAnwender text
-- A user's work report headers of a year with customer address and travel costs.
-- Monat is the travel costs' month name; the header's own month is KopfMonat.
SELECT k.ArbeitsNr AS ArbeitsNr, k.ArbeitsJahr AS ArbeitsJahr, k.Monat AS KopfMonat,
       k.KundenNr AS KundenNr, k.Bemerkung AS Bemerkung,
       k.EintaegigJN AS EintaegigJN, k.MehrtaegigJN AS MehrtaegigJN, k.DatumVon AS DatumVon,
       k.DatumBis AS DatumBis, k.AngebotsJN AS AngebotsJN,
       k.ProgrammierungJN AS ProgrammierungJN, k.ProgrammtestJN AS ProgrammtestJN,
       k.SchulungJN AS SchulungJN, k.InstallationJN AS InstallationJN,
       k.FahrkostenJN AS FahrkostenJN,
       k.TagesPauschaleJN AS TagesPauschaleJN, k.Kopftext AS Kopftext, k.Fusstext AS Fusstext,
       k.Verarbeitungsstatus AS Verarbeitungsstatus, k.GedrucktJN AS GedrucktJN,
       k.DatumAnlage AS DatumAnlage, k.DatumAenderung AS DatumAenderung, k.Anwender AS Anwender,
       a.Anrede AS Anrede, c.Name AS Name, c.Vorname AS Vorname, c.Strasse AS Strasse,
       c.plz AS plz, c.Ort AS Ort,
       f.AnzahlFahrten AS AnzahlFahrten, f.Kilometerbetrag AS Kilometerbetrag,
       f.GefahreneKilometer AS GefahreneKilometer, f.Tag AS Tag, f.Monat AS Monat,
       f.Positionstext AS Positionstext
FROM Arbeitskopf k
LEFT JOIN Kunden c ON c.KundenNr = k.KundenNr
LEFT JOIN Anreden a ON a.AnredeID = c.AnredeID
LEFT JOIN ArbeitsFahrkosten f ON f.ArbeitsJahr = k.ArbeitsJahr AND f.ArbeitsNr = k.ArbeitsNr
WHERE k.ArbeitsJahr = :prmArbeitsJahr AND k.Anwender = :prmAnwender
ORDER BY k.ArbeitsNr

-- @abfrage qryprmArbeitsuebersicht prmAnwender text, prmJahr int32, prmMonat text
-- A user's work reports of a year, of one month of creation or ("*") of all months.
SELECT k.ArbeitsNr AS ArbeitsNr, k.ArbeitsJahr AS ArbeitsJahr, k.Monat AS Monat,
       k.DatumAnlage AS DatumAnlage, k.KundenNr AS KundenNr, c.Name AS Name,
       k.AngebotsJN AS AngebotsJN, k.ProgrammierungJN AS ProgrammierungJN,
       k.ProgrammtestJN AS ProgrammtestJN, k.SchulungJN AS SchulungJN,
       k.InstallationJN AS InstallationJN,
       k.FahrkostenJN AS FahrkostenJN, k.Verarbeitungsstatus AS Verarbeitungsstatus,
       k.GedrucktJN AS GedrucktJN,
       -- Status: the processing status as text (10 Erfasst, 20 Gedruckt, 50 Abgerechnet)
       CASE k.Verarbeitungsstatus
           WHEN 10 THEN 'Erfasst' WHEN 20 THEN 'Gedruckt' WHEN 50 THEN 'Abgerechnet'
           ELSE 'Status ' || k.Verarbeitungsstatus END AS Status
FROM Arbeitskopf k
LEFT JOIN Kunden c ON c.KundenNr = k.KundenNr
WHERE k.ArbeitsJahr = :prmJahr AND k.Anwender = :prmAnwender
  AND (IFNULL(:prmMonat, '*') IN ('*', '') OR k.Monat = CAST(:prmMonat AS INTEGER))
ORDER BY k.ArbeitsNr

-- @abfrage qryRechnungsKopf prmAnwender text, prmRechnungsJahr int16
-- A user's invoice headers of a year with the invoice's travel costs.
-- Monat is the travel costs' month name; the header's own month is KopfMonat.
SELECT k.RechnungsNr AS RechnungsNr, k.RechnungsJahr AS RechnungsJahr, k.Monat AS KopfMonat,
       k.KundenNr AS KundenNr, k.ArbeitsNr AS ArbeitsNr,
       k.ZahlungsbedingungID AS ZahlungsbedingungID, k.FahrtkostenJN AS FahrtkostenJN,
       k.MwStJN AS MwStJN, k.MwSt AS MwSt, k.GutschriftJN AS GutschriftJN,
       k.TagesPauschaleJN AS TagesPauschaleJN, k.GedrucktJN AS GedrucktJN,
       k.GebuchtJN AS GebuchtJN, k.Buchungsdatum AS Buchungsdatum,
       k.Verarbeitungsstatus AS Verarbeitungsstatus,
       k.Bemerkung AS Bemerkung, k.Kopftext AS Kopftext, k.Fusstext AS Fusstext,
       k.DatumAnlage AS DatumAnlage, k.DatumAenderung AS DatumAenderung, k.Anwender AS Anwender,
       k.LeistungVon AS LeistungVon, k.LeistungBis AS LeistungBis,
       k.BezugRechnung AS BezugRechnung,
       f.AnzahlFahrten AS AnzahlFahrten, f.Kilometerbetrag AS Kilometerbetrag,
       f.GefahreneKilometer AS GefahreneKilometer, f.Positionstext AS Positionstext,
       f.Tag AS Tag,
       f.Monat AS Monat,
       -- FahrPreis: price of the travel costs (qryFahrkostenAnzeigen)
       (SELECT g.FahrPreis FROM qryFahrkostenAnzeigen g
        WHERE g.RechnungsJahr = k.RechnungsJahr AND g.RechnungsNr = k.RechnungsNr) AS FahrPreis
FROM RechnungsKopf k
LEFT JOIN Fahrkosten f ON f.RechnungsJahr = k.RechnungsJahr AND f.RechnungsNr = k.RechnungsNr
WHERE k.RechnungsJahr = :prmRechnungsJahr AND k.Anwender = :prmAnwender
ORDER BY k.RechnungsNr

-- @abfrage qryprmRechnungsUebersicht prmJahr int32, prmMonat text
-- The invoices of a year, of one invoice month or ("*") of all months, with their amounts
-- in exact cents by the invoicing's money rule (qryRechnungsBetraege). Gesamtbetrag is the
-- gross amount and Steuer the VAT; MwSt is the effective rate Steuer / Netto.
SELECT b.RechnungsNr AS RechnungsNr, b.RechnungsJahr AS RechnungsJahr, b.KundenNr AS KundenNr,
       b.Name AS Name, b.DatumAnlage AS DatumAnlage, b.Skontotage AS Skontotage,
       -- Brutto: the positions' net value before VAT, without travel costs
       (b.NettoCent - IFNULL(b.FahrCent, 0)) / 100.0 AS Brutto,
       -- Fahrpreis: price of the travel costs when the invoice charges them, else empty
       b.FahrCent / 100.0 AS Fahrpreis,
       -- MwSt: effective VAT rate in percent: the VAT over the net amount (so mixed rates add up), the header's rate when the invoice has no value, 0 without VAT
       CASE WHEN b.MwStJN = 0 THEN 0
            WHEN b.NettoCent <> 0 THEN b.MwStCent * 100.0 / b.NettoCent
            ELSE IFNULL(CAST(REPLACE(b.KopfMwSt, ',', '.') AS REAL), 0) END AS MwSt,
       -- Netto: net amount of the invoice: positions plus charged travel costs
       b.NettoCent / 100.0 AS Netto,
       -- Steuer: the VAT amount, per rate of the net sum and rounded once per rate
       b.MwStCent / 100.0 AS Steuer,
       -- Gesamtbetrag: the gross amount, Netto plus Steuer
       (b.NettoCent + b.MwStCent) / 100.0 AS Gesamtbetrag,
       b.GedrucktJN AS GedrucktJN, b.GebuchtJN AS GebuchtJN, b.Buchungsdatum AS Buchungsdatum,
       b.GutschriftJN AS GutschriftJN,
       -- Status: the processing status as text
       CASE b.Verarbeitungsstatus
           WHEN 0 THEN 'Aus Arbeitsbericht' WHEN 10 THEN 'Erfasst' WHEN 20 THEN 'Gedruckt'
           WHEN 50 THEN 'Gebucht' WHEN 200 THEN 'Storniert'
           ELSE 'Status ' || b.Verarbeitungsstatus END AS Status
FROM (SELECT k.RechnungsNr AS RechnungsNr, k.RechnungsJahr AS RechnungsJahr,
             k.KundenNr AS KundenNr, c.Name AS Name, k.DatumAnlage AS DatumAnlage,
             k.MwStJN AS MwStJN,
             k.MwSt AS KopfMwSt, k.GedrucktJN AS GedrucktJN, k.GebuchtJN AS GebuchtJN,
             k.Buchungsdatum AS Buchungsdatum, k.GutschriftJN AS GutschriftJN,
             k.Verarbeitungsstatus AS Verarbeitungsstatus,
             -- Skontotage: days of the payment term until the discount deadline, 0 without a term
             IFNULL(z.Skontotage, 0) AS Skontotage,
             -- NettoCent: net of positions and charged travel costs in cents, 0 without either
             IFNULL(w.NettoCent, 0) AS NettoCent,
             -- MwStCent: the VAT in cents
             IFNULL(w.MwStCent, 0) AS MwStCent,
             -- FahrCent: price of the charged travel costs in cents, else empty
             CASE WHEN k.FahrtkostenJN = 1 THEN
                 (SELECT f.Cent FROM qryFahrkostenAnzeigen f
                  WHERE f.RechnungsJahr = k.RechnungsJahr AND f.RechnungsNr = k.RechnungsNr) END AS FahrCent
      FROM RechnungsKopf k
      LEFT JOIN Kunden c ON c.KundenNr = k.KundenNr
      LEFT JOIN Zahlungsbedingungen z ON z.ZahlungsbedingungID = k.ZahlungsbedingungID
      JOIN qryRechnungsBetraege w ON w.RechnungsJahr = k.RechnungsJahr AND w.RechnungsNr = k.RechnungsNr
      WHERE k.RechnungsJahr = :prmJahr
        AND (IFNULL(:prmMonat, '*') IN ('*', '') OR k.Monat = CAST(:prmMonat AS INTEGER))
      -- no limit; OFFSET keeps the engine from merging this into the outer query, which would
      -- value each invoice again for every outer column that names NettoCent or MwStCent
      LIMIT -1 OFFSET 0) b
ORDER BY b.RechnungsNr

-- @abfrage qryrptMonatsStatistikRechnungen prmJahr int16, prmAnwender text
-- A user's revenue of a year per month of the invoice date. Revenue is what the invoices
-- charge by the invoicing's money rule (qryRechnungsBetraege): positions and travel costs,
-- credit notes subtracted, cancelled invoices left out.
SELECT u.Anwender AS Anwender, u.RechnungsJahr AS RechnungsJahr, u.Monat AS Monat,
       -- AnzahlStunden: sum of the positions' quantities
       SUM(u.Stunden) AS AnzahlStunden,
       -- VorSteuer: net revenue (positions and travel costs)
       SUM(u.NettoCent) / 100.0 AS VorSteuer,
       -- GesamtUmsatz: gross revenue, net revenue plus VAT
       SUM(u.NettoCent + u.MwStCent) / 100.0 AS GesamtUmsatz,
       -- MwSt: the VAT amount
       SUM(u.MwStCent) / 100.0 AS MwSt
FROM (SELECT k.Anwender AS Anwender, k.RechnungsJahr AS RechnungsJahr,
             IFNULL(k.Monat, 0) AS Monat,
             -- Stunden, NettoCent, MwStCent: the invoice's values, negative for a credit note
             (CASE WHEN k.GutschriftJN = 1 THEN -1 ELSE 1 END)
                 * IFNULL((SELECT SUM(p.AnzahlStunden) FROM RechnungsPositionen p
                           WHERE p.RechnungsJahr = k.RechnungsJahr AND p.RechnungsNr = k.RechnungsNr), 0) AS Stunden,
             (CASE WHEN k.GutschriftJN = 1 THEN -1 ELSE 1 END) * b.NettoCent AS NettoCent,
             (CASE WHEN k.GutschriftJN = 1 THEN -1 ELSE 1 END) * b.MwStCent AS MwStCent
      FROM RechnungsKopf k
      JOIN qryRechnungsBetraege b ON b.RechnungsJahr = k.RechnungsJahr AND b.RechnungsNr = k.RechnungsNr
      WHERE k.Anwender = :prmAnwender AND k.RechnungsJahr = :prmJahr
        AND k.Verarbeitungsstatus <> 200
      -- each invoice valued once, not once per outer use of its values (see above)
      LIMIT -1 OFFSET 0) u
WHERE u.NettoCent IS NOT NULL
GROUP BY u.Anwender, u.RechnungsJahr, u.Monat
ORDER BY u.Monat

-- @abfrage qryrptMonatsStatistikRechnungenBuchung prmJahr int16, prmAnwender text
-- A user's revenue per month of the posting date in a year; month 0 holds the invoices of
-- the year not yet posted. Revenue as in qryrptMonatsStatistikRechnungen.
SELECT u.Anwender AS Anwender, :prmJahr AS RechnungsJahr, u.Monat AS Monat,
       -- AnzahlStunden: sum of the positions' quantities
       SUM(u.Stunden) AS AnzahlStunden,
       -- VorSteuer: net revenue (positions and travel costs)
       SUM(u.NettoCent) / 100.0 AS VorSteuer,
       -- GesamtUmsatz: gross revenue, net revenue plus VAT
       SUM(u.NettoCent + u.MwStCent) / 100.0 AS GesamtUmsatz,
       -- MwSt: the VAT amount
       SUM(u.MwStCent) / 100.0 AS MwSt
FROM (SELECT k.Anwender AS Anwender,
             -- Monat: month of the posting date, 0 when not yet posted
             CASE WHEN k.GebuchtJN = 1 THEN CAST(strftime('%m', k.Buchungsdatum) AS INTEGER) ELSE 0 END AS Monat,
             -- Stunden, NettoCent, MwStCent: the invoice's values, negative for a credit note
             (CASE WHEN k.GutschriftJN = 1 THEN -1 ELSE 1 END)
                 * IFNULL((SELECT SUM(p.AnzahlStunden) FROM RechnungsPositionen p
                           WHERE p.RechnungsJahr = k.RechnungsJahr AND p.RechnungsNr = k.RechnungsNr), 0) AS Stunden,
             (CASE WHEN k.GutschriftJN = 1 THEN -1 ELSE 1 END) * b.NettoCent AS NettoCent,
             (CASE WHEN k.GutschriftJN = 1 THEN -1 ELSE 1 END) * b.MwStCent AS MwStCent
      FROM RechnungsKopf k
      JOIN qryRechnungsBetraege b ON b.RechnungsJahr = k.RechnungsJahr AND b.RechnungsNr = k.RechnungsNr
      WHERE k.Anwender = :prmAnwender AND k.Verarbeitungsstatus <> 200
        AND ((k.GebuchtJN = 1 AND k.Buchungsdatum >= printf('%04d-01-01', :prmJahr)
                              AND k.Buchungsdatum < printf('%04d-01-01', :prmJahr + 1))
             OR (k.GebuchtJN = 0 AND k.RechnungsJahr = :prmJahr))
      -- each invoice valued once, not once per outer use of its values (see above)
      LIMIT -1 OFFSET 0) u
WHERE u.NettoCent IS NOT NULL
GROUP BY u.Anwender, u.Monat
ORDER BY u.Monat

-- @abfrage qryrptMonatsStatistikArbeitsberichte prmJahr int16, prmAnwender text
-- A user's hours of a year per month of the position's day (month 0: positions without day).
-- The user's reports are read first (CROSS JOIN keeps that order), then their positions.
SELECT k.Anwender AS Anwender,
       -- Monat: month of the position's day, 0 when the position has no day
       IFNULL(CAST(strftime('%m', p.Datum) AS INTEGER), 0) AS Monat,
       -- AnzahlStunden, Kostenmit, KostenOhne: sums of hours, hours charged, hours not charged
       SUM(IFNULL(p.AnzahlStunden, 0)) AS AnzahlStunden,
       SUM(IFNULL(p.Kostenmit, 0)) AS Kostenmit,
       SUM(IFNULL(p.KostenOhne, 0)) AS KostenOhne
FROM Arbeitskopf k
CROSS JOIN ArbeitsPositionen p ON p.ArbeitsJahr = k.ArbeitsJahr AND p.ArbeitsNr = k.ArbeitsNr
WHERE k.ArbeitsJahr = :prmJahr AND k.Anwender = :prmAnwender
GROUP BY k.Anwender, IFNULL(CAST(strftime('%m', p.Datum) AS INTEGER), 0)
ORDER BY Monat

-- @abfrage qryprmMonatsBestandVormonat prmJahr int16, prmMonat int16
-- One row for a journal month: its opening balance and the sum of its amounts (no row when
-- the month has no entries). Month 0 is December of the year before, so that January
-- continues from the previous year.
SELECT j.RechnungsJahr AS RechnungsJahr, j.Monat AS Monat,
       -- Monatsanfangsbestand: opening balance of the month, as kept on its first entry
       (SELECT e.Monatsanfangsbestand FROM Buchungsjournal e
        WHERE e.RechnungsJahr = j.RechnungsJahr AND e.Monat = j.Monat
        ORDER BY e.RechnungsNr LIMIT 1) AS Monatsanfangsbestand,
       -- Betrag: sum of the month's amounts (debit negative, credit positive)
       SUM(IFNULL(j.Betrag, 0)) AS Betrag,
       -- Anzahl: number of entries of the month
       COUNT(*) AS Anzahl
FROM Buchungsjournal j
WHERE j.RechnungsJahr = (CASE WHEN :prmMonat < 1 THEN :prmJahr - 1 ELSE :prmJahr END)
  AND j.Monat = (CASE WHEN :prmMonat < 1 THEN 12 ELSE :prmMonat END)
GROUP BY j.RechnungsJahr, j.Monat

-- @abfrage qryBuchungsJounalMonatsbestandSH prmJahr int16, prmMonat byte
-- Balances of a journal month for the journal report (no row when the month is empty).
SELECT j.RechnungsJahr AS RechnungsJahr, j.Monat AS Monat,
       -- Anzahl: number of entries of the month
       COUNT(*) AS Anzahl,
       -- Monatsanfangsbestand: opening balance of the month, as kept on its first entry
       IFNULL((SELECT e.Monatsanfangsbestand FROM Buchungsjournal e
               WHERE e.RechnungsJahr = j.RechnungsJahr AND e.Monat = j.Monat
               ORDER BY e.RechnungsNr LIMIT 1), 0) AS Monatsanfangsbestand,
       -- SWert: closing balance, opening balance plus the sum of the month's amounts
       IFNULL((SELECT e.Monatsanfangsbestand FROM Buchungsjournal e
               WHERE e.RechnungsJahr = j.RechnungsJahr AND e.Monat = j.Monat
               ORDER BY e.RechnungsNr LIMIT 1), 0) + SUM(IFNULL(j.Betrag, 0)) AS SWert
FROM Buchungsjournal j
WHERE j.RechnungsJahr = :prmJahr AND j.Monat = :prmMonat
GROUP BY j.RechnungsJahr, j.Monat

-- @abfrage qryrptBuchungsjournal prmJahr int16, prmMonat byte
-- The journal entries of a month (also those of a closed year), by voucher date.
SELECT j.RechnungsNr AS RechnungsNr, j.RechnungsJahr AS RechnungsJahr, j.Monat AS Monat,
       j.BelegDatum AS BelegDatum, j.WertZustelldatum AS WertZustelldatum,
       j.BelegNr AS BelegNr, j.Verwendungszweck1 AS Verwendungszweck1,
       j.Verwendungszweck2 AS Verwendungszweck2, j.Bemerkungen AS Bemerkungen,
       j.Betrag AS Betrag, j.TanNr AS TanNr,
       j.SollHaben AS SollHaben, j.MwSt AS MwSt, j.ErloeskontoID AS ErloeskontoID,
       j.Monatsanfangsbestand AS Monatsanfangsbestand, j.JahresabschlussJN AS JahresabschlussJN
FROM Buchungsjournal j
WHERE j.RechnungsJahr = :prmJahr AND j.Monat = :prmMonat
ORDER BY j.BelegDatum, j.RechnungsNr

-- @abfrage qryprmTermine prmJahr int16, prmMonat byte, prmAnwender text
-- A user's appointments that fall into a month: those whose days overlap it, and those
-- without a day that were entered in it.
SELECT t.TerminID AS TerminID, t.Terminjahr AS Terminjahr, t.Monat AS Monat,
       t.KundenNr AS KundenNr, t.Grund AS Grund, t.Memo AS Memo, t.Ort AS Ort,
       t.DatumBeginn AS DatumBeginn, t.DatumEnde AS DatumEnde, t.ZeitBeginn AS ZeitBeginn,
       t.ZeitEnde AS ZeitEnde, t.ErinnerungJN AS ErinnerungJN,
       t.ErinnerungsIntervall AS ErinnerungsIntervall, t.Ansprechpartner AS Ansprechpartner,
       t.Anwender AS Anwender
FROM Termine t
WHERE t.Anwender = :prmAnwender
  AND ((t.DatumBeginn IS NOT NULL
        AND t.DatumBeginn < date(printf('%04d-%02d-01', :prmJahr, :prmMonat), '+1 month')
        AND IFNULL(t.DatumEnde, t.DatumBeginn) >= printf('%04d-%02d-01', :prmJahr, :prmMonat))
       OR (t.DatumBeginn IS NULL AND t.Terminjahr = :prmJahr AND t.Monat = :prmMonat))
ORDER BY t.DatumBeginn, t.ZeitBeginn, t.TerminID

-- @abfrage qryprmTermineIntervall prmDatum date, prmUhrZeit time, prmAnwender text
-- A user's appointments to remind of now. prmDatum and prmUhrZeit are the moment 15 minutes
-- ahead; now is that moment less 15 minutes, the day before shortly after midnight. An
-- appointment takes place on each of its days (DatumBeginn to DatumEnde) from ZeitBeginn
-- (00:00 without one) to ZeitEnde: on the same day, on the next day when ZeitEnde is earlier
-- than ZeitBeginn (over midnight), at the end of the day without one. A day's appointment
-- is due when it begins by the moment ahead and has not ended by now; only the day of the
-- moment ahead and the two before can still be due. Moments are compared as texts
-- "YYYY-MM-DD HH:MM[:SS]". The appointment that begins last comes first.
SELECT t.TerminID AS TerminID, t.ZeitBeginn AS ZeitBeginn, t.ZeitEnde AS ZeitEnde,
       -- ErinnerungsIntervall: minutes until the next reminder; 15 when none was chosen
       IFNULL(t.ErinnerungsIntervall, 15) AS ErinnerungsIntervall,
       t.Grund AS Grund, t.Ort AS Ort, t.DatumBeginn AS DatumBeginn, t.DatumEnde AS DatumEnde,
       -- Tag: the day of the appointment that is due
       d.Tag AS Tag
FROM Termine t
JOIN (SELECT date(:prmDatum, '+0 days') AS Tag
      UNION ALL SELECT date(:prmDatum, '-1 day') AS Tag
      UNION ALL SELECT date(:prmDatum, '-2 days') AS Tag) d
  ON d.Tag >= t.DatumBeginn AND d.Tag <= IFNULL(t.DatumEnde, t.DatumBeginn)
CROSS JOIN (SELECT date(:prmDatum, '+0 days') || ' ' || strftime('%H:%M:%S', :prmUhrZeit, '+0 minutes') AS Grenze,
                   CASE WHEN strftime('%H:%M:%S', :prmUhrZeit, '+0 minutes') < '00:15:00'
                        THEN date(:prmDatum, '-1 day') ELSE date(:prmDatum, '+0 days') END
                   || ' ' || strftime('%H:%M:%S', :prmUhrZeit, '-15 minutes') AS Jetzt) z
WHERE t.Anwender = :prmAnwender AND t.ErinnerungJN = 1 AND t.DatumBeginn <= :prmDatum
  AND d.Tag || ' ' || IFNULL(t.ZeitBeginn, '00:00') <= z.Grenze
  AND CASE WHEN t.ZeitEnde IS NULL THEN date(d.Tag, '+1 day') || ' 00:00'
           WHEN t.ZeitEnde < IFNULL(t.ZeitBeginn, '00:00')
           THEN date(d.Tag, '+1 day') || ' ' || t.ZeitEnde
           ELSE d.Tag || ' ' || t.ZeitEnde END > z.Jetzt
ORDER BY d.Tag DESC, IFNULL(t.ZeitBeginn, '00:00') DESC, t.TerminID

-- @abfrage qryrptRechnungAnzeigen prmRechnungsNr int16, prmRechnungsJahr int16
-- One row per position of an invoice or credit note, with header, customer, payment term
-- and travel costs repeated on each row.
SELECT p.Position AS Position, p.AnzahlStunden AS AnzahlStunden, p.Stundenlohn AS Stundenlohn,
       p.Tagespauschale AS Tagespauschale, p.TagesPauschaleJN AS TagesPauschaleJN,
       -- Einzelpreis: the unit price printed: the day rate when charged by day, else the hourly rate
       CASE WHEN p.TagesPauschaleJN = 1 THEN p.Tagespauschale ELSE p.Stundenlohn END AS Einzelpreis,
       p.Rabatt AS Rabatt, p.Waehrung AS Waehrung, p.Taetigkeit AS Taetigkeit, p.MwSt AS MwSt,
       -- PositionsWert: the position's net value (Gesamt of qryRechnungsPositionenWert)
       w.Gesamt AS PositionsWert,
       k.RechnungsNr AS RechnungsNr, k.RechnungsJahr AS RechnungsJahr,
       k.DatumAnlage AS DatumAnlage, a.Anrede AS Anrede, c.Name AS Name, c.Vorname AS Vorname,
       c.Strasse AS Strasse,
       c.plz AS plz, c.Ort AS Ort, k.Kopftext AS Kopftext, k.Fusstext AS Fusstext,
       k.MwStJN AS MwStJN, k.MwSt AS KopfMwSt, k.FahrtkostenJN AS FahrtkostenJN,
       k.GutschriftJN AS GutschriftJN, k.LeistungVon AS LeistungVon, k.LeistungBis AS LeistungBis,
       k.BezugRechnung AS BezugRechnung,
       k.KundenNr AS KundenNr, z.Zahlungsbedingung AS Zahlungsbedingung,
       -- Skontotage: days of the payment term until the discount deadline, 0 without a term
       IFNULL(z.Skontotage, 0) AS Skontotage,
       f.AnzahlFahrten AS AnzahlFahrten, f.Kilometerbetrag AS KilometerBetrag,
       f.GefahreneKilometer AS GefahreneKilometer,
       f.Positionstext AS Positionstext,
       -- FahrPreis: price of the travel costs (qryFahrkostenAnzeigen)
       (SELECT g.FahrPreis FROM qryFahrkostenAnzeigen g
        WHERE g.RechnungsJahr = k.RechnungsJahr AND g.RechnungsNr = k.RechnungsNr) AS FahrPreis
FROM RechnungsKopf k
JOIN RechnungsPositionen p ON p.RechnungsJahr = k.RechnungsJahr AND p.RechnungsNr = k.RechnungsNr
JOIN qryRechnungsPositionenWert w
     ON w.RechnungsJahr = p.RechnungsJahr AND w.RechnungsNr = p.RechnungsNr AND w.Position = p.Position
LEFT JOIN Kunden c ON c.KundenNr = k.KundenNr
LEFT JOIN Anreden a ON a.AnredeID = c.AnredeID
LEFT JOIN Zahlungsbedingungen z ON z.ZahlungsbedingungID = k.ZahlungsbedingungID
LEFT JOIN Fahrkosten f ON f.RechnungsJahr = k.RechnungsJahr AND f.RechnungsNr = k.RechnungsNr
WHERE k.RechnungsNr = :prmRechnungsNr AND k.RechnungsJahr = :prmRechnungsJahr
ORDER BY p.Position

-- @abfrage qryrptArbeitsberichtAnzeigen prmArbeitsNr int16, prmArbeitsJahr int16
-- One row per position of a work report, with header, customer and travel costs.
SELECT p.Position AS Position, p.Datum AS Datum, p.Beginn AS Beginn, p.Ende AS Ende,
       p.Taetigkeit AS Taetigkeit, p.Kostenmit AS KostenMit,
       p.KostenOhne AS KostenOhne, p.AnzahlStunden AS AnzahlStunden, p.Stundenlohn AS Stundenlohn,
       -- ArbeitszeitGesamt: the position's working time, hours charged plus hours not charged
       IFNULL(p.Kostenmit, 0) + IFNULL(p.KostenOhne, 0) AS ArbeitszeitGesamt,
       k.ArbeitsNr AS ArbeitsNr, k.ArbeitsJahr AS ArbeitsJahr, k.KundenNr AS KundenNr,
       c.Name AS Name, c.Ort AS Ort, k.DatumVon AS DatumVon, k.DatumBis AS DatumBis,
       k.EintaegigJN AS EintaegigJN, k.MehrtaegigJN AS MehrtaegigJN, k.AngebotsJN AS AngebotsJN,
       k.ProgrammierungJN AS ProgrammierungJN, k.ProgrammtestJN AS ProgrammtestJN,
       k.SchulungJN AS SchulungJN, k.InstallationJN AS InstallationJN,
       k.TagesPauschaleJN AS TagesPauschaleJN, k.Kopftext AS Kopftext, k.Fusstext AS Fusstext,
       k.FahrkostenJN AS FahrkostenJN, f.AnzahlFahrten AS AnzahlFahrten,
       f.Kilometerbetrag AS Kilometerbetrag, f.GefahreneKilometer AS GefahreneKilometer,
       f.Positionstext AS Positionstext
FROM Arbeitskopf k
JOIN ArbeitsPositionen p ON p.ArbeitsJahr = k.ArbeitsJahr AND p.ArbeitsNr = k.ArbeitsNr
LEFT JOIN Kunden c ON c.KundenNr = k.KundenNr
LEFT JOIN ArbeitsFahrkosten f ON f.ArbeitsJahr = k.ArbeitsJahr AND f.ArbeitsNr = k.ArbeitsNr
WHERE k.ArbeitsNr = :prmArbeitsNr AND k.ArbeitsJahr = :prmArbeitsJahr
ORDER BY p.Position

-- @abfrage qryrptArbeitsberichtAnzeigenSchule prmArbeitsNr int16, prmArbeitsJahr int16
-- One row per position of a work report for a school, with the class and its room.
SELECT p.Position AS Position, p.Datum AS Datum, p.Beginn AS Beginn, p.Ende AS Ende,
       p.Taetigkeit AS Taetigkeit, p.Kostenmit AS KostenMit,
       p.KostenOhne AS KostenOhne, p.AnzahlStunden AS AnzahlStunden, p.Stundenlohn AS Stundenlohn,
       -- ArbeitszeitGesamt: the position's working time, hours charged plus hours not charged
       IFNULL(p.Kostenmit, 0) + IFNULL(p.KostenOhne, 0) AS ArbeitszeitGesamt,
       p.KlassenID AS KlassenID, s.Klasse AS Klasse, s.Raum AS Raum,
       k.ArbeitsNr AS ArbeitsNr, k.ArbeitsJahr AS ArbeitsJahr, k.KundenNr AS KundenNr,
       c.Name AS Name, c.Ort AS Ort, k.DatumVon AS DatumVon, k.DatumBis AS DatumBis,
       k.EintaegigJN AS EintaegigJN, k.MehrtaegigJN AS MehrtaegigJN, k.AngebotsJN AS AngebotsJN,
       k.ProgrammierungJN AS ProgrammierungJN, k.ProgrammtestJN AS ProgrammtestJN,
       k.SchulungJN AS SchulungJN, k.InstallationJN AS InstallationJN,
       k.TagesPauschaleJN AS TagesPauschaleJN, k.Kopftext AS Kopftext, k.Fusstext AS Fusstext
FROM Arbeitskopf k
JOIN ArbeitsPositionen p ON p.ArbeitsJahr = k.ArbeitsJahr AND p.ArbeitsNr = k.ArbeitsNr
LEFT JOIN Kunden c ON c.KundenNr = k.KundenNr
LEFT JOIN Schulklassen s ON s.KundenNr = k.KundenNr AND s.KlassenID = p.KlassenID
WHERE k.ArbeitsNr = :prmArbeitsNr AND k.ArbeitsJahr = :prmArbeitsJahr
ORDER BY p.Position

-- @abfrage qryrptMahnungen prmRechnungsNr int16, prmRechnungsjahr int16, prmMahnstufenID byte
-- The dunning entry of an invoice at a level, with the invoice's customer, date and amount
-- and the level's title, fee, grace period and texts.
SELECT m.RechnungsNr AS RechnungsNr, m.RechnungsJahr AS RechnungsJahr,
       m.MahnstufenID AS MahnstufenID, m.DatumFK AS DatumFK, m.DatumBU AS DatumBU,
       m.GedrucktJN AS GedrucktJN,
       m.DatumAnlage AS DatumAnlage, m.Anwender AS Anwender,
       -- KundenNr: the invoice's customer (the entry's own when the invoice is gone)
       IFNULL(k.KundenNr, m.KundenNr) AS KundenNr,
       a.Anrede AS Anrede, c.Name AS Name, c.Vorname AS Vorname, c.Strasse AS Strasse,
       c.plz AS plz, c.Ort AS Ort,
       s.Bezeichnung AS Bezeichnung, s.Nachfrist AS Nachfrist, s.Mahngebuehr AS Mahngebuehr,
       s.Mahntage AS Mahntage, s.Kopftext AS Kopftext, s.Fusstext AS Fusstext,
       k.DatumAnlage AS Rechnungsdatum,
       -- NettoCent: the invoice's net amount in cents by the money rule (qryRechnungsBetraege; read per invoice, as a join would value every invoice)
       (SELECT b.NettoCent FROM qryRechnungsBetraege b
        WHERE b.RechnungsJahr = m.RechnungsJahr AND b.RechnungsNr = m.RechnungsNr) AS NettoCent,
       -- MwStCent: the invoice's VAT in cents
       (SELECT b.MwStCent FROM qryRechnungsBetraege b
        WHERE b.RechnungsJahr = m.RechnungsJahr AND b.RechnungsNr = m.RechnungsNr) AS MwStCent
FROM Mahnvorschlag m
JOIN Mahnstufen s ON s.MahnstufenID = m.MahnstufenID
LEFT JOIN RechnungsKopf k ON k.RechnungsJahr = m.RechnungsJahr AND k.RechnungsNr = m.RechnungsNr
LEFT JOIN Kunden c ON c.KundenNr = IFNULL(k.KundenNr, m.KundenNr)
LEFT JOIN Anreden a ON a.AnredeID = c.AnredeID
WHERE m.RechnungsNr = :prmRechnungsNr AND m.RechnungsJahr = :prmRechnungsjahr
  AND m.MahnstufenID = :prmMahnstufenID

-- @abfrage qryrptTermineAnzeigen prmTerminJahr int16, prmMonat byte, prmAnwender text
-- A user's appointments of a month (chosen as in qryprmTermine) with the customer's address,
-- grouped by customer.
SELECT t.Anwender AS Anwender, t.KundenNr AS KundenNr, c.Name AS Name, c.Strasse AS Strasse,
       -- KundeOrt: the customer's postcode and town in one line, e.g. "12345 Lindenfeld"
       TRIM(IFNULL(c.plz, '') || ' ' || IFNULL(c.Ort, '')) AS KundeOrt,
       t.TerminID AS TerminID, t.DatumBeginn AS DatumBeginn, t.DatumEnde AS DatumEnde,
       t.ZeitBeginn AS ZeitBeginn, t.ZeitEnde AS ZeitEnde, t.Memo AS Memo, t.Grund AS Grund,
       t.Ort AS Ort,
       -- Monat: the month chosen for the list
       :prmMonat AS Monat
FROM Termine t
LEFT JOIN Kunden c ON c.KundenNr = t.KundenNr
WHERE t.Anwender = :prmAnwender
  AND ((t.DatumBeginn IS NOT NULL
        AND t.DatumBeginn < date(printf('%04d-%02d-01', :prmTerminJahr, :prmMonat), '+1 month')
        AND IFNULL(t.DatumEnde, t.DatumBeginn) >= printf('%04d-%02d-01', :prmTerminJahr, :prmMonat))
       OR (t.DatumBeginn IS NULL AND t.Terminjahr = :prmTerminJahr AND t.Monat = :prmMonat))
ORDER BY t.KundenNr, t.DatumBeginn, t.ZeitBeginn, t.TerminID

-- @abfrage qryrptSoftwareAnzeigen prmSoftwareID int32
-- A software product with one row per module.
SELECT s.SoftwareID AS SoftwareID, s.Name AS SoftwareName, s.Version AS Version,
       s.Beschreibung AS Beschreibung,
       s.SperreJN AS SoftwareSperreJN,
       m.ModulID AS ModulID, m.Name AS ModulName, m.ModulBeschreibung AS Modulbeschreibung,
       m.Modulkosten AS Modulkosten,
       m.Marge AS Marge, m.SperreJN AS SperreJN,
       -- Status: "Gesperrt" for a locked module, else "Aktiv"
       CASE WHEN m.SperreJN = 1 THEN 'Gesperrt' ELSE 'Aktiv' END AS Status
FROM SoftwareKopf s
JOIN Softwarepositionen m ON m.SoftwareID = s.SoftwareID
WHERE s.SoftwareID = :prmSoftwareID
ORDER BY m.ModulID

-- @abfrage qryrptProjektAnzeigen prmProjektID int32
-- A project with its customer and software and one row per position.
SELECT p.ProjektID AS ProjektID, p.Name AS ProjektName, p.KundenNr AS KundenNr,
       p.SoftwareID AS SoftwareID, s.Name AS SoftwareName,
       s.Version AS Softwareversion, p.Leiter AS Leiter, p.Beginn AS Beginn, p.Ende AS Ende,
       p.BudgetJN AS BudgetJN, p.Budgetkosten AS Budgetkosten,
       p.Beschreibung AS Memo, p.SperreJN AS ProjektSperreJN,
       p.AbgeschlossenJN AS ProjektAbgeschlossenJN,
       c.Name AS Name, c.plz AS plz, c.Ort AS Ort,
       q.PositionID AS PositionID, q.Name AS PositionsName, q.Beschreibung AS Beschreibung,
       q.Dauer AS Dauer,
       q.Projektkosten AS Positionskosten, q.Marge AS Positionsmarge, q.SperreJN AS SperreJN,
       q.AbgeschlossenJN AS AbgeschlossenJN,
       -- Status: "Abgeschlossen" for a finished position, "Gesperrt" for a locked one, else "Offen"
       CASE WHEN q.AbgeschlossenJN = 1 THEN 'Abgeschlossen'
            WHEN q.SperreJN = 1 THEN 'Gesperrt' ELSE 'Offen' END AS Status
FROM ProjektKopf p
JOIN Projektpositionen q ON q.ProjektID = p.ProjektID
LEFT JOIN SoftwareKopf s ON s.SoftwareID = p.SoftwareID
LEFT JOIN Kunden c ON c.KundenNr = p.KundenNr
WHERE p.ProjektID = :prmProjektID
ORDER BY q.PositionID
