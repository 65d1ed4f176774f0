<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TAboutForm</name>
    <message>
        <location filename="../src/app/desktop/TAboutForm.cpp" line="+127"/>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Version %1</source>
        <extracomment>The version line&apos;s name for a screen reader: %1 is the version number.</extracomment>
        <translation>Version %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Written by the Horavex developers. Free software.</source>
        <translation>Geschrieben von den Horavex-Entwicklern. Freie Software.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Licensed under the GNU GPL, version 3 or later.</source>
        <translation>Lizenziert unter der GNU GPL, Version 3 oder später.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>It comes with no warranty.</source>
        <translation>Es gibt keinerlei Garantie.</translation>
    </message>
</context>
<context>
    <name>TGraphicsForm</name>
    <message>
        <location filename="../src/options/TGraphicsForm.cpp" line="+76"/>
        <source>Graphics</source>
        <translation>Grafik</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Bitmapped Background</source>
        <translation>Hintergrundbild</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Load Bitmap</source>
        <translation>Bild laden</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Graphics Level</source>
        <translation>Grafikstufe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose the option which results in acceptable looks and speed of operation, on your PC.</source>
        <translation>Wählen Sie die Einstellung, die auf Ihrem PC ein annehmbares Aussehen bei ausreichender Geschwindigkeit ergibt.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Minimal (Displays quickest)</source>
        <translation>Minimal (am schnellsten)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>2D</source>
        <translation>2D</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>3D (demands more from your PC)</source>
        <translation>3D (beansprucht Ihren PC stärker)</translation>
    </message>
    <message>
        <location line="+118"/>
        <source>.bmp files</source>
        <translation>.bmp-Dateien</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <location filename="../src/app/window/t_main_menu.cpp" line="+39"/>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Export to iCalendar...</source>
        <translation>Nach iCalendar &amp;exportieren...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Import iCalendar...</source>
        <translation>iCalendar &amp;importieren...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>View &amp;Log...</source>
        <translation>Protokoll &amp;anzeigen...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&amp;Year</source>
        <translation>&amp;Jahr</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Month</source>
        <translation>&amp;Monat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Day</source>
        <translation>&amp;Tag</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Hour</source>
        <translation>&amp;Stunde</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Qtr. Hour</source>
        <translation>&amp;Viertelstunde</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Level</source>
        <translation>&amp;Ebene</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Today</source>
        <translation>&amp;Heute</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Find...</source>
        <translation>&amp;Finden...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Hints</source>
        <translation>&amp;Hinweise</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Reminders</source>
        <translation>&amp;Erinnerungen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Graphics...</source>
        <translation>&amp;Grafik...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Sync...</source>
        <translation>S&amp;ynchronisation...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Expiry Days...</source>
        <translation>&amp;Aufbewahrungsdauer...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Set &amp;Fonts...</source>
        <translation>&amp;Schriften...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Titles (Font and Color only)...</source>
        <translation>&amp;Titel (nur Schriftart und Farbe)...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Messages...</source>
        <translation>&amp;Einträge...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Set &amp;Colors...</source>
        <translation>&amp;Farben...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Blocks...</source>
        <translation>&amp;Blöcke...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Crosshair...</source>
        <translation>&amp;Fadenkreuz...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bac&amp;kground...</source>
        <translation>&amp;Hintergrund...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Tutorial...</source>
        <translation>&amp;Einführung...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Index...</source>
        <translation>&amp;Hilfethemen...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;About...</source>
        <translation>&amp;Info...</translation>
    </message>
    <message>
        <location filename="../src/app/window/TMainForm.cpp" line="+405"/>
        <source>This message repeats; change it where it was made.</source>
        <translation>Dieser Eintrag wiederholt sich; ändern Sie ihn dort, wo er angelegt wurde.</translation>
    </message>
    <message>
        <location line="-299"/>
        <source>Your draft for this block is back in the edit line, not entered: Enter enters it.</source>
        <translation>Ihr Entwurf für diesen Block steht wieder in der Eingabezeile, noch nicht eingetragen: Eingabe trägt ihn ein.</translation>
    </message>
    <message>
        <location line="+297"/>
        <source>This block shows more than one event of the calendar; change them where they were made.</source>
        <translation>Dieser Block zeigt mehr als einen Termin des Kalenders; ändern Sie sie dort, wo sie angelegt wurden.</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Unable to run NotePad</source>
        <translation>NotePad konnte nicht gestartet werden</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+7"/>
        <source>Unable to open Help file)</source>
        <translation>Die Hilfedatei konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>The window is not ready yet.</source>
        <translation>Das Fenster ist noch nicht bereit.</translation>
    </message>
</context>
<context>
    <name>caldav_discovery</name>
    <message>
        <location filename="../src/app/sync/caldav_discovery.cpp" line="+139"/>
        <source>No calendar was found at %1.</source>
        <translation>Unter %1 wurde kein Kalender gefunden.</translation>
    </message>
</context>
<context>
    <name>caldav_xml</name>
    <message>
        <location filename="../src/app/sync/caldav_xml.cpp" line="+165"/>
        <source>The server&apos;s answer declares a document type, which is not read.</source>
        <translation>Die Antwort des Servers erklärt einen Dokumenttyp; sie wird nicht gelesen.</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+33"/>
        <source>The server&apos;s answer is not a WebDAV multistatus.</source>
        <translation>Die Antwort des Servers ist kein WebDAV-Multistatus.</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>The server&apos;s answer holds too many events.</source>
        <translation>Die Antwort des Servers enthält zu viele Termine.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The server&apos;s answer is not valid XML: %1 (line %2).</source>
        <translation>Die Antwort des Servers ist kein gültiges XML: %1 (Zeile %2).</translation>
    </message>
</context>
<context>
    <name>command_line_sync</name>
    <message>
        <location filename="../src/app/sync/command_line_sync.cpp" line="+53"/>
        <source>The password file %1 cannot be read.</source>
        <translation>Die Passwortdatei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The password file %1 can be read by others; make it readable by its owner only (chmod 600 %1).</source>
        <translation>Die Passwortdatei %1 können auch andere lesen; machen Sie sie nur für ihren Besitzer lesbar (chmod 600 %1).</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>No calendar is set up for sync (Options &gt; Sync...).</source>
        <translation>Es ist kein Kalender zum Synchronisieren eingerichtet (Optionen &gt; Synchronisation...).</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The secret store holds no password for this calendar; enter it in Options &gt; Sync..., or use --password-file.</source>
        <translation>Der Schlüsselbund enthält kein Passwort für diesen Kalender; geben Sie es unter Optionen &gt; Synchronisation... ein oder verwenden Sie --password-file.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Nothing was synced.</source>
        <translation>Es wurde nichts synchronisiert.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>changed on both sides, both kept: %1 / %2</source>
        <translation>auf beiden Seiten geändert, beides behalten: %1 / %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Synced: %1 sent, %2 received.</source>
        <translation>Synchronisiert: %1 gesendet, %2 empfangen.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Horavex is running with the messages in %1 and did not answer the request to sync.</source>
        <translation>Horavex läuft mit den Einträgen in %1 und hat auf die Bitte zu synchronisieren nicht geantwortet.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Synced by the running window.</source>
        <translation>Vom laufenden Fenster synchronisiert.</translation>
    </message>
</context>
<context>
    <name>file_access</name>
    <message>
        <location filename="../src/platform/file_access.cpp" line="+68"/>
        <location filename="../src/platform/t_atomic_file_writer.cpp" line="+85"/>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/platform/t_atomic_file_writer.cpp" line="+2"/>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
    <message>
        <location line="+123"/>
        <source>it is a symbolic link that belongs to another user</source>
        <translation>es ist eine symbolische Verknüpfung, die einem anderen Benutzer gehört</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>it is a symbolic link into a folder that belongs to another user</source>
        <translation>es ist eine symbolische Verknüpfung in einen Ordner, der einem anderen Benutzer gehört</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>the folder %1 cannot be made (%2)</source>
        <translation>der Ordner %1 kann nicht angelegt werden (%2)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the folder %1 cannot be made (a file of that name is in the way)</source>
        <translation>der Ordner %1 kann nicht angelegt werden (eine Datei dieses Namens steht im Weg)</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>it is a symbolic link to a missing file</source>
        <translation>es ist eine symbolische Verknüpfung auf eine fehlende Datei</translation>
    </message>
</context>
<context>
    <name>ical_commands</name>
    <message>
        <location filename="../src/app/exchange/ical_commands.cpp" line="+26"/>
        <source>iCalendar files</source>
        <translation>iCalendar-Dateien</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>The messages could not be exported to %1 (%2).</source>
        <translation>Die Einträge konnten nicht nach %1 exportiert werden (%2).</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+26"/>
        <source>%1 is not imported: %2</source>
        <translation>%1 wird nicht importiert: %2</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>it is larger than 100 MB.</source>
        <translation>sie ist größer als 100 MB.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The file %1 cannot be read (%2).</source>
        <translation>Die Datei %1 kann nicht gelesen werden (%2).</translation>
    </message>
</context>
<context>
    <name>ical_exchange</name>
    <message>
        <location filename="../src/messages/ical/ical_import.cpp" line="+314"/>
        <source>The file holds no iCalendar calendar.</source>
        <translation>Die Datei enthält keinen iCalendar-Kalender.</translation>
    </message>
    <message>
        <location filename="../src/messages/ical/content_lines.cpp" line="+191"/>
        <source>The file is larger than 100 MB.</source>
        <translation>Die Datei ist größer als 100 MB.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Line %1 of the file is longer than 1 MB.</source>
        <translation>Zeile %1 der Datei ist länger als 1 MB.</translation>
    </message>
</context>
<context>
    <name>ical_import_summary</name>
    <message>
        <location filename="../src/messages/ical/ical_import_summary.cpp" line="+26"/>
        <source>1 message added</source>
        <translation>1 Eintrag hinzugefügt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 messages added</source>
        <translation>%1 Einträge hinzugefügt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>From %1: %2.</source>
        <translation>Aus %1: %2.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>From %1: %2, %3.</source>
        <translation>Aus %1: %2, %3.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>1 skipped</source>
        <translation>1 übersprungen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 skipped</source>
        <translation>%1 übersprungen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>In the past: %1</source>
        <translation>In der Vergangenheit: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Outside the four years the calendar shows: %1</source>
        <translation>Außerhalb der vier Jahre, die der Kalender zeigt: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Already there: %1</source>
        <translation>Schon vorhanden: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Without a start or a text: %1</source>
        <translation>Ohne Beginn oder Text: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancelled: %1</source>
        <translation>Abgesagt: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>With a date, time or repeat rule that cannot be read: %1</source>
        <translation>Mit einem Datum, einer Uhrzeit oder einer Wiederholungsregel, die nicht lesbar ist: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Repeating more often than the import can follow: %1</source>
        <translation>Wiederholen sich öfter, als der Import verfolgen kann: %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>In a time zone the file does not define, read as local time: %1 (%2)</source>
        <translation>In einer Zeitzone, die die Datei nicht festlegt, als Ortszeit gelesen: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../src/app/start/main.cpp" line="+81"/>
        <source>there is no private folder for the socket that reaches it (%1)</source>
        <translation>es gibt keinen privaten Ordner für den Socket, über den es erreichbar ist (%1)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Horavex is already running with the messages in %1.</source>
        <translation>Horavex läuft bereits mit den Einträgen in %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>It could not be asked to show its window: %1. Look for its window, or end it and start Horavex again.</source>
        <translation>Es konnte nicht gebeten werden, sein Fenster zu zeigen: %1. Suchen Sie sein Fenster, oder beenden Sie es und starten Sie Horavex erneut.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>signals will end the program without saving: </source>
        <translation>Signale beenden das Programm ohne zu speichern: </translation>
    </message>
    <message>
        <location line="+77"/>
        <source>a second copy started on these files could not ask this one to show its window: %1</source>
        <translation>eine zweite Kopie, die mit diesen Dateien gestartet wird, könnte diese nicht bitten, ihr Fenster zu zeigen: %1</translation>
    </message>
</context>
<context>
    <name>mess_entry</name>
    <message>
        <location filename="../src/messages/mess_entry.cpp" line="+176"/>
        <source>The log file &quot;%1&quot; could not be written (%2).</source>
        <translation>Die Protokolldatei „%1“ konnte nicht geschrieben werden (%2).</translation>
    </message>
</context>
<context>
    <name>sync_once</name>
    <message>
        <location filename="../src/app/sync/sync_once.cpp" line="+45"/>
        <source>The sync state could not be written: %1</source>
        <translation>Der Stand der Synchronisation konnte nicht geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>sync_run</name>
    <message>
        <location filename="../src/messages/sync_run.cpp" line="+98"/>
        <source>The calendar holds more than %1 events.</source>
        <translation>Der Kalender enthält mehr als %1 Termine.</translation>
    </message>
    <message>
        <location line="+140"/>
        <source>The server kept refusing changes; they go at the next sync.</source>
        <translation>Der Server hat Änderungen wiederholt abgelehnt; sie gehen bei der nächsten Synchronisation hinaus.</translation>
    </message>
</context>
<context>
    <name>sync_state_file</name>
    <message>
        <location filename="../src/messages/sync_state_file.cpp" line="+25"/>
        <source>The sync state %1 is damaged; every event is compared with the server.</source>
        <translation>Der Stand der Synchronisation %1 ist beschädigt; jeder Termin wird mit dem Server verglichen.</translation>
    </message>
</context>
<context>
    <name>t_caldav_http</name>
    <message>
        <location filename="../src/app/sync/t_caldav_http.cpp" line="+82"/>
        <source>The address %1 is not a web address.</source>
        <translation>Die Adresse %1 ist keine Webadresse.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The address %1 is neither https nor http.</source>
        <translation>Die Adresse %1 ist weder https noch http.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The address %1 is not encrypted (http); use https, or allow an unencrypted connection for it.</source>
        <translation>Die Adresse %1 ist nicht verschlüsselt (http); verwenden Sie https oder erlauben Sie für sie eine unverschlüsselte Verbindung.</translation>
    </message>
    <message>
        <location line="+36"/>
        <location line="+70"/>
        <source>The sync was stopped.</source>
        <translation>Die Synchronisation wurde angehalten.</translation>
    </message>
    <message>
        <location line="-22"/>
        <location line="+41"/>
        <source>The server&apos;s answer is larger than %1 MB.</source>
        <translation>Die Antwort des Servers ist größer als %1 MB.</translation>
    </message>
    <message>
        <location line="-13"/>
        <location line="+43"/>
        <source>The server did not answer within %1 seconds.</source>
        <translation>Der Server hat nicht innerhalb von %1 Sekunden geantwortet.</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>The certificate of %1 does not verify: %2</source>
        <translation>Das Zertifikat von %1 lässt sich nicht bestätigen: %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>No connection to %1: %2</source>
        <translation>Keine Verbindung zu %1: %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The server sent the request on to another address (%1), which is not followed.</source>
        <translation>Der Server hat die Anfrage an eine andere Adresse weitergeleitet (%1); dem wird nicht gefolgt.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The server moved to %1; enter that address.</source>
        <translation>Der Server ist nach %1 umgezogen; geben Sie diese Adresse ein.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The server sent the request on too many times.</source>
        <translation>Der Server hat die Anfrage zu oft weitergeleitet.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The server refused the user name or password (401).</source>
        <translation>Der Server hat den Benutzernamen oder das Passwort abgelehnt (401).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The server refused access to the calendar (403).</source>
        <translation>Der Server hat den Zugriff auf den Kalender verweigert (403).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The calendar was not found on the server (404).</source>
        <translation>Der Kalender wurde auf dem Server nicht gefunden (404).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The server answered %1 to %2.</source>
        <translation>Der Server hat auf %2 mit %1 geantwortet.</translation>
    </message>
</context>
<context>
    <name>t_calendar_accessible</name>
    <message>
        <location filename="../src/app/access/t_calendar_accessible.cpp" line="+30"/>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
</context>
<context>
    <name>t_calendar_paint_adapter</name>
    <message>
        <location filename="../src/app/window/t_calendar_paint_adapter.cpp" line="+43"/>
        <source>The background picture %1 could not be read; the background colour is used instead.</source>
        <translation>Das Hintergrundbild %1 konnte nicht gelesen werden; stattdessen wird die Hintergrundfarbe verwendet.</translation>
    </message>
</context>
<context>
    <name>t_calendar_speech</name>
    <message>
        <location filename="../src/app/access/t_calendar_speech.cpp" line="+24"/>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>No message can be entered here: zoom in to a month or finer.</source>
        <translation>Hier kann kein Eintrag gemacht werden: bis zu einem Monat oder feiner hineinzoomen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No message can be entered here: the crosshair is between two blocks; move it a little.</source>
        <translation>Hier kann kein Eintrag gemacht werden: das Fadenkreuz liegt zwischen zwei Blöcken; bitte etwas verschieben.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No message can be entered here: the block under the crosshair is too small to be drawn; zoom in.</source>
        <translation>Hier kann kein Eintrag gemacht werden: der Block unter dem Fadenkreuz ist zu klein, um gezeichnet zu werden; bitte hineinzoomen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No message can be entered here: the block has begun.</source>
        <translation>Hier kann kein Eintrag gemacht werden: der Block hat schon begonnen.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Message for %1</source>
        <extracomment>The edit line&apos;s name for a screen reader: %1 is the block&apos;s date, time and level.</extracomment>
        <translation>Eintrag für %1</translation>
    </message>
</context>
<context>
    <name>t_command_line</name>
    <message>
        <location filename="../src/app/start/t_command_line.cpp" line="+26"/>
        <source>Show this help and exit</source>
        <translation>Diese Hilfe anzeigen und beenden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show the program&apos;s version and exit</source>
        <translation>Die Version des Programms anzeigen und beenden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Write the messages as iCalendar to FILE (- for standard output)</source>
        <translation>Die Einträge als iCalendar in DATEI schreiben (- für die Standardausgabe)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sync the messages once with the calendar server and exit</source>
        <translation>Die Einträge einmal mit dem Kalenderserver synchronisieren und beenden</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>With --sync: the password from FILE (readable by its owner only)</source>
        <translation>Mit --sync: das Passwort aus DATEI (nur für ihren Besitzer lesbar)</translation>
    </message>
    <message>
        <location line="+127"/>
        <source>Usage: horavex [options]
A calendar and diary that shows time as nested blocks.

Options:
</source>
        <translation>Aufruf: horavex [Optionen]
Ein Kalender und Tagebuch, das die Zeit als ineinander liegende Blöcke zeigt.

Optionen:
</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>
Qt&apos;s own options (-platform, -display, -style, -reverse, -qwindowgeometry and
the others) are taken as well.
</source>
        <translation>
Qts eigene Optionen (-platform, -display, -style, -reverse, -qwindowgeometry und
die übrigen) werden ebenfalls angenommen.
</translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+47"/>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>option &apos;--%1&apos; takes no value</source>
        <translation>Option &apos;--%1&apos; nimmt keinen Wert an</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>option &apos;--%1&apos; needs a value (%2)</source>
        <translation>Option &apos;--%1&apos; braucht einen Wert (%2)</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>t_data_file_keeper</name>
    <message>
        <location filename="../src/app/diary/t_data_file_keeper.cpp" line="+207"/>
        <source>%1

Your messages are kept in memory; Horavex writes them again at the next change and when it closes.</source>
        <translation>%1

Ihre Einträge bleiben im Speicher erhalten; Horavex schreibt sie bei der nächsten Änderung und beim Beenden erneut.</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>The messages entered in this session were written to %1, since the message file could not be read at start-up and was left as it is.</source>
        <translation>Die in dieser Sitzung eingegebenen Einträge wurden in %1 geschrieben, da die Datendatei beim Start nicht gelesen werden konnte und unverändert blieb.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Another program changed the message file %1. Horavex took its new contents over and added the changes of this session to them (messages that came in: %2; messages removed there: %3).</source>
        <translation>Ein anderes Programm hat die Datendatei %1 geändert. Horavex hat ihren neuen Inhalt übernommen und die Änderungen dieser Sitzung hinzugefügt (hinzugekommene Einträge: %2; dort entfernte Einträge: %3).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The clock reads %1, more than a day earlier than the last save of the message file (%2). If the clock was wrong then, messages may have expired by mistake: they are in %3, from where they can be brought back by hand.</source>
        <translation>Die Uhr zeigt %1, mehr als einen Tag früher als die letzte Speicherung der Datendatei (%2). Ging die Uhr damals falsch, sind womöglich Einträge irrtümlich abgelaufen: Sie stehen in %3, von wo man sie von Hand zurückholen kann.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The clock reads %1, more than a day earlier than the last save of the message file (%2). If the clock is wrong, messages would expire by mistake.

</source>
        <translation>Die Uhr zeigt %1, mehr als einen Tag früher als die letzte Speicherung der Datendatei (%2). Geht die Uhr falsch, liefen Einträge irrtümlich ab.

</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 of the %2 messages have expired by this clock and would leave the message file now. Let them expire? They are moved to %3, from where they can be brought back by hand.

No keeps every message until the next start.</source>
        <translation>%1 der %2 Einträge sind nach dieser Uhr abgelaufen und würden jetzt die Datendatei verlassen. Sollen sie ablaufen? Sie werden nach %3 verschoben, von wo man sie von Hand zurückholen kann.

Nein behält alle Einträge bis zum nächsten Start.</translation>
    </message>
</context>
<context>
    <name>t_desktop_notifier</name>
    <message>
        <location filename="../src/app/reminders/t_desktop_notifier.cpp" line="+104"/>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>t_dialogs</name>
    <message>
        <location filename="../src/settings/expiry_days_command.cpp" line="+11"/>
        <source>Expiry Days</source>
        <translation>Aufbewahrungsdauer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Enter how many days to keep old messages: </source>
        <translation>Anzahl der Tage, die alte Einträge aufbewahrt werden: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Must be a number between 0 and 60 - please try again.</source>
        <translation>Es muss eine Zahl zwischen 0 und 60 sein - bitte noch einmal versuchen.</translation>
    </message>
    <message>
        <location filename="../src/settings/t_appearance_commands.cpp" line="+43"/>
        <source>Block Color</source>
        <translation>Farbe der Blöcke</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Crosshair Color</source>
        <translation>Farbe des Fadenkreuzes</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Background Color</source>
        <translation>Farbe des Hintergrunds</translation>
    </message>
</context>
<context>
    <name>t_find_dock</name>
    <message>
        <location filename="../src/app/find/t_find_dock.cpp" line="+21"/>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>t_find_model</name>
    <message>
        <location filename="../src/app/find/t_find_model.cpp" line="+21"/>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quarter hour</source>
        <translation>Viertelstunde</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>%1 %2</source>
        <extracomment>A month row&apos;s date: the month&apos;s name (as it stands alone) and the year.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 — %2 — %3</source>
        <translation>%1 — %2 — %3</translation>
    </message>
</context>
<context>
    <name>t_find_panel</name>
    <message>
        <location filename="../src/app/find/t_find_panel.cpp" line="+22"/>
        <source>Find messages (empty: from now on)</source>
        <translation>Einträge suchen (leer: ab jetzt)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Find messages</source>
        <translation>Einträge suchen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Messages found</source>
        <translation>Gefundene Einträge</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>No messages from now on</source>
        <translation>Keine Einträge ab jetzt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 message from now on</source>
        <translation>1 Eintrag ab jetzt</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 messages from now on</source>
        <translation>%1 Einträge ab jetzt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No messages found</source>
        <translation>Keine Einträge gefunden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 message found</source>
        <translation>1 Eintrag gefunden</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 messages found</source>
        <translation>%1 Einträge gefunden</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Finding messages…</source>
        <translation>Einträge werden gesucht…</translation>
    </message>
</context>
<context>
    <name>t_font_dialog</name>
    <message>
        <location filename="../src/options/t_font_dialog.cpp" line="+42"/>
        <source>Titles Font</source>
        <translation>Schrift der Titel</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Messages Font</source>
        <translation>Schrift der Einträge</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>&amp;Font:</source>
        <translation>&amp;Schriftart:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>C&amp;olor...</source>
        <translation>&amp;Farbe...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Color:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source> pt</source>
        <translation> pt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Bold</source>
        <translation>F&amp;ett</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Italic</source>
        <translation>&amp;Kursiv</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Underline</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stri&amp;keout</source>
        <translation>&amp;Durchgestrichen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Style:</source>
        <translation>Schriftschnitt:</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
</context>
<context>
    <name>t_graphical_start</name>
    <message>
        <location filename="../src/app/start/t_graphical_start.h" line="+13"/>
        <source>Horavex needs a graphical desktop: no display could be opened (check DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM).</source>
        <translation>Horavex braucht eine grafische Arbeitsumgebung: Es konnte keine Anzeige geöffnet werden (prüfen Sie DISPLAY, WAYLAND_DISPLAY oder QT_QPA_PLATFORM).</translation>
    </message>
</context>
<context>
    <name>t_help_window</name>
    <message>
        <location filename="../src/app/desktop/t_help_window.cpp" line="+31"/>
        <source>Horavex Help</source>
        <translation>Horavex-Hilfe</translation>
    </message>
</context>
<context>
    <name>t_hinter</name>
    <message>
        <location filename="../src/render/t_hinter.cpp" line="+12"/>
        <source>HINT: Try the tutorial under the Help menu!</source>
        <translation>TIPP: Probieren Sie die Einführung im Menü Hilfe aus!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HINT: Click on a block to shift it to the middle.</source>
        <translation>TIPP: Klicken Sie auf einen Block, um ihn in die Mitte zu schieben.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HINT: Left-click in circle to zoom in, right-click to zoom out.</source>
        <translation>TIPP: Linksklick in den Kreis vergrößert, Rechtsklick verkleinert.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>HINT: To auto-zoom, hold down mouse button when zooming.</source>
        <translation>TIPP: Für fortlaufendes Zoomen die Maustaste beim Zoomen gedrückt halten.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HINT: Hold down &lt;Ctrl&gt; key while clicking, to jump directly from level to level!</source>
        <translation>TIPP: Halten Sie beim Klicken &lt;Strg&gt; gedrückt, um direkt von Ebene zu Ebene zu springen!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>HINT: Hold down &lt;Shift&gt; then tap the arrow keys to shift the calendar.</source>
        <translation>TIPP: Halten Sie &lt;Umschalt&gt; gedrückt und tippen Sie die Pfeiltasten, um den Kalender zu verschieben.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>HINT: Hold down &lt;Shift&gt; then tap &lt;Page Up&gt; or &lt;Page Down&gt; to zoom.</source>
        <translation>TIPP: Halten Sie &lt;Umschalt&gt; gedrückt und tippen Sie &lt;Bild auf&gt; oder &lt;Bild ab&gt;, um zu zoomen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>HINT: Underlined title means one or more messages are hidden lower down.</source>
        <translation>TIPP: Ein unterstrichener Titel bedeutet, dass weiter unten Einträge verborgen sind.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>HINT: Titles showing the current date and time appear in red.</source>
        <translation>TIPP: Titel mit dem heutigen Datum und der aktuellen Uhrzeit erscheinen in Rot.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>HINT: Read the Help file!  :-)</source>
        <translation>TIPP: Lesen Sie die Hilfe!  :-)</translation>
    </message>
</context>
<context>
    <name>t_import_worker</name>
    <message>
        <location filename="../src/app/exchange/t_import_worker.cpp" line="+50"/>
        <source>Importing the iCalendar file...</source>
        <translation>Die iCalendar-Datei wird importiert...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Import iCalendar</source>
        <translation>iCalendar importieren</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>there is not enough memory to read it.</source>
        <translation>es ist nicht genug Speicher da, um sie zu lesen.</translation>
    </message>
</context>
<context>
    <name>t_instance_server</name>
    <message>
        <location filename="../src/app/start/t_instance_server.cpp" line="+47"/>
        <source>the folder of the socket %1 does not exist</source>
        <translation>der Ordner des Sockets %1 existiert nicht</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is too long for a socket&apos;s name</source>
        <translation>%1 ist zu lang für den Namen eines Sockets</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is in use by another program</source>
        <translation>%1 wird von einem anderen Programm benutzt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 may not be made here (permission denied)</source>
        <translation>%1 darf hier nicht angelegt werden (Zugriff verweigert)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the system has no room for the socket %1</source>
        <translation>das System hat keinen Platz für den Socket %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is not a usable socket name</source>
        <translation>%1 ist kein brauchbarer Socket-Name</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the socket %1 could not be made</source>
        <translation>der Socket %1 konnte nicht angelegt werden</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>it did not answer within %1 seconds</source>
        <translation>es hat nicht innerhalb von %1 Sekunden geantwortet</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>the program listening at %1 does not run as you</source>
        <translation>das Programm, das an %1 lauscht, läuft nicht unter Ihrem Benutzer</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>it did not answer as Horavex does</source>
        <translation>es hat nicht geantwortet, wie Horavex es tut</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>the program that answers on %1 runs as another user</source>
        <translation>das Programm, das unter %1 antwortet, läuft als ein anderer Benutzer</translation>
    </message>
</context>
<context>
    <name>t_log_window</name>
    <message>
        <location filename="../src/app/desktop/t_log_window.cpp" line="+26"/>
        <source>Horavex Log</source>
        <translation>Horavex-Protokoll</translation>
    </message>
</context>
<context>
    <name>t_mess_file</name>
    <message>
        <location filename="../src/messages/t_mess_file.cpp" line="+303"/>
        <source>The message file %1 cannot be read (%2). No messages were loaded, and the file will not be replaced when Horavex closes.</source>
        <translation>Die Datendatei %1 kann nicht gelesen werden (%2). Es wurden keine Einträge geladen, und die Datei wird beim Beenden von Horavex nicht ersetzt.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>The backup file %1 could not be written (%2). Expired messages stay in the message file until a backup can be made.</source>
        <translation>Die Sicherungsdatei %1 konnte nicht geschrieben werden (%2). Abgelaufene Einträge bleiben in der Datendatei, bis eine Sicherung möglich ist.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The expired messages could not be added to %1 (%2). They stay in the message file until they can be.</source>
        <translation>Die abgelaufenen Einträge konnten nicht an %1 angehängt werden (%2). Sie bleiben in der Datendatei, bis das möglich ist.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>The message file %1 cannot be read (%2).</source>
        <translation>Die Datendatei %1 kann nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <location line="+127"/>
        <location line="+61"/>
        <source>The messages could not be saved to %1 (%2). No message file was written.</source>
        <translation>Die Einträge konnten nicht in %1 gespeichert werden (%2). Es wurde keine Datendatei geschrieben.</translation>
    </message>
    <message>
        <location line="-50"/>
        <source>The messages were not saved: the message file %1 could not be read at start-up and still cannot be read (%2), so it is left as it is. Mend or remove it, then close Horavex again.</source>
        <translation>Die Einträge wurden nicht gespeichert: Die Datendatei %1 konnte beim Start nicht gelesen werden und ist noch immer nicht lesbar (%2), daher bleibt sie unverändert. Reparieren oder entfernen Sie sie und beenden Sie Horavex dann erneut.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The messages were not saved: %1 is not a regular file, so it is left as it is.</source>
        <translation>Die Einträge wurden nicht gespeichert: %1 ist keine reguläre Datei und bleibt daher unverändert.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The messages were not saved: %1 is a symbolic link to a missing file, so it is left as it is.</source>
        <translation>Die Einträge wurden nicht gespeichert: %1 ist eine symbolische Verknüpfung auf eine fehlende Datei und bleibt daher unverändert.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The messages were not saved: %1 is read-only, so it is left as it is. Make it writable to keep the messages of this session.</source>
        <translation>Die Einträge wurden nicht gespeichert: %1 ist schreibgeschützt und bleibt daher, wie sie ist. Machen Sie sie beschreibbar, um die Einträge dieser Sitzung zu behalten.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>The messages could not be saved to %1 (%2). The file keeps its previous contents.</source>
        <translation>Die Einträge konnten nicht in %1 gespeichert werden (%2). Die Datei behält ihren bisherigen Inhalt.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>The messages entered in this session could not be written to %1 (%2).</source>
        <translation>Die in dieser Sitzung eingegebenen Einträge konnten nicht in %1 geschrieben werden (%2).</translation>
    </message>
</context>
<context>
    <name>t_mess_journal</name>
    <message>
        <location filename="../src/messages/t_mess_journal.cpp" line="+269"/>
        <source>The latest changes could not be written to %1 (%2).</source>
        <translation>Die letzten Änderungen konnten nicht in %1 geschrieben werden (%2).</translation>
    </message>
    <message>
        <location line="+175"/>
        <source>%1 cannot be read (%2).</source>
        <translation>%1 kann nicht gelesen werden (%2).</translation>
    </message>
</context>
<context>
    <name>t_message_loader</name>
    <message>
        <location filename="../src/app/diary/t_message_loader.cpp" line="+45"/>
        <source>The messages could not be read: %1</source>
        <translation>Die Einträge konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>%1 line of %2 could not be read as messages. They are kept unchanged and written back at the end of the data file when Horavex closes.</source>
        <translation>%1 Zeile von %2 konnte nicht als Eintrag gelesen werden. Sie bleibt unverändert erhalten und wird beim Beenden von Horavex am Ende der Datendatei wieder angefügt.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 lines of %2 could not be read as messages. They are kept unchanged and written back at the end of the data file when Horavex closes.</source>
        <translation>%1 Zeilen von %2 konnten nicht als Einträge gelesen werden. Sie bleiben unverändert erhalten und werden beim Beenden von Horavex am Ende der Datendatei wieder angefügt.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 expired message was moved to %2.</source>
        <translation>%1 abgelaufener Eintrag wurde nach %2 verschoben.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 expired messages were moved to %2.</source>
        <translation>%1 abgelaufene Einträge wurden nach %2 verschoben.</translation>
    </message>
</context>
<context>
    <name>t_profile_file</name>
    <message>
        <location filename="../src/platform/t_profile_file.cpp" line="+161"/>
        <source>Unable to write to %1</source>
        <translation>Schreiben nach %1 nicht möglich</translation>
    </message>
</context>
<context>
    <name>t_program_ending</name>
    <message>
        <location filename="../src/app/start/t_program_ending.cpp" line="+72"/>
        <location line="+28"/>
        <source>ending without the messages saved</source>
        <translation>Ende, ohne die Einträge gespeichert zu haben</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>the connection to the display was lost; ending</source>
        <translation>die Verbindung zur Anzeige ist verloren; das Programm endet</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>could not save at the session manager&apos;s request</source>
        <translation>konnte auf Anforderung der Sitzungsverwaltung nicht speichern</translation>
    </message>
</context>
<context>
    <name>t_program_files</name>
    <message>
        <location filename="../src/platform/t_program_files.cpp" line="+74"/>
        <source>The folder %1 cannot be made (%2).</source>
        <translation>Der Ordner %1 kann nicht angelegt werden (%2).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The folder %1 cannot be made (a file of that name is in the way).</source>
        <translation>Der Ordner %1 kann nicht angelegt werden (eine Datei dieses Namens ist im Weg).</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Horavex cannot write to its folder %1: its messages and settings were copied, and changes are kept in %2 from now on.</source>
        <translation>Horavex kann nicht in seinen Ordner %1 schreiben: Einträge und Einstellungen wurden kopiert, Änderungen werden ab jetzt in %2 gespeichert.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Horavex cannot write to its folder %1: its messages and settings were copied, and changes are kept in %2 and %3 from now on.</source>
        <translation>Horavex kann nicht in seinen Ordner %1 schreiben: Einträge und Einstellungen wurden kopiert, Änderungen werden ab jetzt in %2 und %3 gespeichert.</translation>
    </message>
    <message>
        <location line="+118"/>
        <source>The file %1 could not be moved to %2 (%3).</source>
        <translation>Die Datei %1 konnte nicht nach %2 verschoben werden (%3).</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The file %1 could not be copied to %2 (%3).</source>
        <translation>Die Datei %1 konnte nicht nach %2 kopiert werden (%3).</translation>
    </message>
</context>
<context>
    <name>t_reminders</name>
    <message>
        <location filename="../src/app/reminders/t_reminders.cpp" line="+54"/>
        <source>%1 (hour)</source>
        <extracomment>A reminder&apos;s title: %1 is the hour&apos;s date and time.</extracomment>
        <translation>%1 (Stunde)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 (quarter hour)</source>
        <extracomment>A reminder&apos;s title: %1 is the quarter hour&apos;s date and time.</extracomment>
        <translation>%1 (Viertelstunde)</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>REMINDER: %1 - %2</source>
        <translation>ERINNERUNG: %1 - %2</translation>
    </message>
</context>
<context>
    <name>t_spoken_words</name>
    <message>
        <location filename="../src/app/access/qt_spoken_words.cpp" line="+86"/>
        <source>{month} {year}</source>
        <translation>{month} {year}</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>{date}, {time}</source>
        <translation>{date}, {time}</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>quarter hour</source>
        <translation>Viertelstunde</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>{date}, {level}</source>
        <extracomment>A block named with its level: {date} its date and time, {level} &quot;hour&quot;, &quot;day&quot;...</extracomment>
        <translation>{date}, {level}</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Message: {text}</source>
        <translation>Eintrag: {text}</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 more message inside.</source>
        <translation>1 weiterer Eintrag darin.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>{n} more messages inside.</source>
        <translation>{n} weitere Einträge darin.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 message inside.</source>
        <translation>1 Eintrag darin.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>{n} messages inside.</source>
        <translation>{n} Einträge darin.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Messages inside.</source>
        <translation>Einträge darin.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No block under the crosshair.</source>
        <translation>Kein Block unter dem Fadenkreuz.</translation>
    </message>
</context>
<context>
    <name>t_sync_controller</name>
    <message>
        <location filename="../src/app/sync/t_sync_controller.cpp" line="+41"/>
        <source>The sync was stopped.</source>
        <translation>Die Synchronisation wurde angehalten.</translation>
    </message>
    <message>
        <location line="+28"/>
        <location line="+134"/>
        <source>The messages are not read yet.</source>
        <translation>Die Einträge sind noch nicht gelesen.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No calendar is set up for sync.</source>
        <translation>Es ist kein Kalender zum Synchronisieren eingerichtet.</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>No password is kept for the calendar; enter it in Options &gt; Sync....</source>
        <translation>Für den Kalender ist kein Passwort hinterlegt; geben Sie es unter Optionen &gt; Synchronisation... ein.</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Synced %1</source>
        <translation>Synchronisiert um %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Sync: offline, 1 change waiting</source>
        <translation>Synchronisation: offline, 1 Änderung wartet</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sync: offline, %1 changes waiting</source>
        <translation>Synchronisation: offline, %1 Änderungen warten</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sync: %1</source>
        <translation>Synchronisation: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>These messages were changed here and on the server since the last sync; both texts are kept:
%1</source>
        <translation>Diese Einträge wurden seit der letzten Synchronisation hier und auf dem Server geändert; beide Texte bleiben erhalten:
%1</translation>
    </message>
</context>
<context>
    <name>t_sync_dialog</name>
    <message>
        <location filename="../src/app/sync/t_sync_dialog.cpp" line="+27"/>
        <source>Sync</source>
        <translation>Synchronisation</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Allow an &amp;unencrypted connection</source>
        <translation>&amp;Unverschlüsselte Verbindung erlauben</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Find calendars</source>
        <translation>Kalender &amp;suchen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Calendar:</source>
        <translation>&amp;Kalender:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Make a new one named Horavex</source>
        <translation>&amp;Neuen namens Horavex anlegen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Sync the messages with this calendar</source>
        <translation>Einträge mit diesem Kalender s&amp;ynchronisieren</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Sync &amp;now</source>
        <translation>&amp;Jetzt synchronisieren</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Looking for calendars...</source>
        <translation>Kalender werden gesucht...</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The account holds no calendar for events yet.</source>
        <translation>Das Konto hat noch keinen Kalender für Termine.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 calendar found.</source>
        <translation>1 Kalender gefunden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 calendars found.</source>
        <translation>%1 Kalender gefunden.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The calendar &quot;Horavex&quot; was made.</source>
        <translation>Der Kalender „Horavex“ wurde angelegt.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Syncing...</source>
        <translation>Wird synchronisiert...</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Both sides are in step.</source>
        <translation>Beide Seiten sind auf demselben Stand.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Not synced in this run yet.</source>
        <translation>In dieser Sitzung noch nicht synchronisiert.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Last sync: %1</source>
        <translation>Letzte Synchronisation: %1</translation>
    </message>
</context>
<context>
    <name>t_sync_secrets</name>
    <message>
        <location filename="../src/app/sync/t_sync_secrets.cpp" line="+37"/>
        <source>No secret store answered (%1); the password is kept for this run only.</source>
        <translation>Kein Schlüsselbund hat geantwortet (%1); das Passwort gilt nur für diese Sitzung.</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+19"/>
        <location line="+9"/>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
</context>
<context>
    <name>t_top_level_block</name>
    <message>
        <location filename="../src/render/t_top_level_block.cpp" line="+28"/>
        <source>Years</source>
        <translation>Jahre</translation>
    </message>
</context>
<context>
    <name>unusable_lock_text</name>
    <message>
        <location filename="../src/app/start/unusable_lock_text.cpp" line="+21"/>
        <source>%1 is a folder. Remove or rename it, and start Horavex again.</source>
        <translation>%1 ist ein Ordner. Entfernen oder benennen Sie ihn um, und starten Sie Horavex erneut.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is a symbolic link. Remove it (Horavex makes the file itself), and start Horavex again.</source>
        <translation>%1 ist ein symbolischer Link. Entfernen Sie ihn (Horavex legt die Datei selbst an), und starten Sie Horavex erneut.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 is not a plain file. Remove or rename it, and start Horavex again.</source>
        <translation>%1 ist keine gewöhnliche Datei. Entfernen oder benennen Sie sie um, und starten Sie Horavex erneut.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 belongs to another user, who could keep you from starting Horavex. Remove it (or have it removed), and start Horavex again.</source>
        <translation>%1 gehört einem anderen Benutzer, der Sie so am Start von Horavex hindern könnte. Entfernen Sie die Datei (oder lassen Sie sie entfernen), und starten Sie Horavex erneut.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The folder %1 does not exist, or is not a folder. If horavex.dat is a link, it may point into a folder that is missing: make the folder or mend the link, and start Horavex again.</source>
        <translation>Der Ordner %1 existiert nicht oder ist kein Ordner. Ist horavex.dat ein Link, zeigt er vielleicht in einen fehlenden Ordner: Legen Sie den Ordner an oder berichtigen Sie den Link, und starten Sie Horavex erneut.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 could not be opened and locked: %2. Check that you may write in %3, and start Horavex again.</source>
        <translation>%1 konnte nicht geöffnet und gesperrt werden: %2. Prüfen Sie, ob Sie in %3 schreiben dürfen, und starten Sie Horavex erneut.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Horavex cannot lock its files in %1, so it could not keep another copy of Horavex from changing them at the same time. It ends without reading or writing them.</source>
        <translation>Horavex kann seine Dateien in %1 nicht sperren und könnte so nicht verhindern, dass eine andere Kopie von Horavex sie zur selben Zeit ändert. Es endet, ohne sie zu lesen oder zu schreiben.</translation>
    </message>
</context>
</TS>
