<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>TAboutForm</name>
    <message>
        <location filename="../src/app/desktop/TAboutForm.cpp" line="+127"/>
        <source>About</source>
        <translation>À propos</translation>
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
        <translation>Écrit par les développeurs de Horavex. Logiciel libre.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Licensed under the GNU GPL, version 3 or later.</source>
        <translation>Sous licence GNU GPL, version 3 ou ultérieure.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>It comes with no warranty.</source>
        <translation>Il est fourni sans aucune garantie.</translation>
    </message>
</context>
<context>
    <name>TGraphicsForm</name>
    <message>
        <location filename="../src/options/TGraphicsForm.cpp" line="+76"/>
        <source>Graphics</source>
        <translation>Graphisme</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Background</source>
        <translation>Fond</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Bitmapped Background</source>
        <translation>Image de fond</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Load Bitmap</source>
        <translation>Charger une image</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Graphics Level</source>
        <translation>Niveau graphique</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose the option which results in acceptable looks and speed of operation, on your PC.</source>
        <translation>Choisissez le réglage qui donne sur votre PC un aspect et une vitesse acceptables.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Minimal (Displays quickest)</source>
        <translation>Minimal (le plus rapide)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>2D</source>
        <translation>2D</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>3D (demands more from your PC)</source>
        <translation>3D (plus exigeant pour votre PC)</translation>
    </message>
    <message>
        <location line="+118"/>
        <source>.bmp files</source>
        <translation>Fichiers .bmp</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <location filename="../src/app/window/t_main_menu.cpp" line="+39"/>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Export to iCalendar...</source>
        <translation>&amp;Exporter vers iCalendar...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Import iCalendar...</source>
        <translation>&amp;Importer un fichier iCalendar...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>View &amp;Log...</source>
        <translation>Afficher le &amp;journal...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&amp;Year</source>
        <translation>&amp;Année</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Month</source>
        <translation>&amp;Mois</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Day</source>
        <translation>&amp;Jour</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Hour</source>
        <translation>&amp;Heure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Qtr. Hour</source>
        <translation>&amp;Quart d&apos;heure</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Level</source>
        <translation>&amp;Niveau</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Today</source>
        <translation>Aujour&amp;d&apos;hui</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Find...</source>
        <translation>&amp;Rechercher...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Hints</source>
        <translation>&amp;Conseils</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Reminders</source>
        <translation>&amp;Rappels</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Graphics...</source>
        <translation>&amp;Graphisme...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Sync...</source>
        <translation>&amp;Synchronisation...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Expiry Days...</source>
        <translation>Durée de conser&amp;vation...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Set &amp;Fonts...</source>
        <translation>&amp;Polices...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Titles (Font and Color only)...</source>
        <translation>&amp;Titres (police et couleur seulement)...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Messages...</source>
        <translation>&amp;Messages...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Set &amp;Colors...</source>
        <translation>Co&amp;uleurs...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Blocks...</source>
        <translation>&amp;Blocs...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Crosshair...</source>
        <translation>&amp;Réticule...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bac&amp;kground...</source>
        <translation>&amp;Fond...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Tutorial...</source>
        <translation>&amp;Didacticiel...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Index...</source>
        <translation>&amp;Sommaire...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;About...</source>
        <translation>À &amp;propos...</translation>
    </message>
    <message>
        <location filename="../src/app/window/TMainForm.cpp" line="+106"/>
        <source>Your draft for this block is back in the edit line, not entered: Enter enters it.</source>
        <translation>Votre brouillon pour ce bloc est revenu dans la ligne de saisie, sans être saisi : Entrée le saisit.</translation>
    </message>
    <message>
        <location line="+297"/>
        <source>This block shows more than one event of the calendar; change them where they were made.</source>
        <translation>Ce bloc montre plus d’un événement du calendrier ; modifiez-les là où ils ont été créés.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This message repeats; change it where it was made.</source>
        <translation>Ce message se répète ; modifiez-le là où il a été créé.</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Unable to run NotePad</source>
        <translation>Impossible de lancer NotePad</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+7"/>
        <source>Unable to open Help file)</source>
        <translation>Impossible d&apos;ouvrir le fichier d&apos;aide</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>The window is not ready yet.</source>
        <translation>La fenêtre n&apos;est pas encore prête.</translation>
    </message>
</context>
<context>
    <name>caldav_discovery</name>
    <message>
        <location filename="../src/app/sync/caldav_discovery.cpp" line="+139"/>
        <source>No calendar was found at %1.</source>
        <translation>Aucun calendrier n&apos;a été trouvé à %1.</translation>
    </message>
</context>
<context>
    <name>caldav_xml</name>
    <message>
        <location filename="../src/app/sync/caldav_xml.cpp" line="+165"/>
        <source>The server&apos;s answer declares a document type, which is not read.</source>
        <translation>La réponse du serveur déclare un type de document ; elle n&apos;est pas lue.</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+33"/>
        <source>The server&apos;s answer is not a WebDAV multistatus.</source>
        <translation>La réponse du serveur n&apos;est pas un multistatus WebDAV.</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>The server&apos;s answer holds too many events.</source>
        <translation>La réponse du serveur contient trop d&apos;événements.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The server&apos;s answer is not valid XML: %1 (line %2).</source>
        <translation>La réponse du serveur n&apos;est pas du XML valide : %1 (ligne %2).</translation>
    </message>
</context>
<context>
    <name>command_line_sync</name>
    <message>
        <location filename="../src/app/sync/command_line_sync.cpp" line="+53"/>
        <source>The password file %1 cannot be read.</source>
        <translation>Le fichier de mot de passe %1 ne peut pas être lu.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The password file %1 can be read by others; make it readable by its owner only (chmod 600 %1).</source>
        <translation>Le fichier de mot de passe %1 est lisible par d&apos;autres ; rendez-le lisible par son seul propriétaire (chmod 600 %1).</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>No calendar is set up for sync (Options &gt; Sync...).</source>
        <translation>Aucun calendrier n&apos;est configuré pour la synchronisation (Options &gt; Synchronisation...).</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The secret store holds no password for this calendar; enter it in Options &gt; Sync..., or use --password-file.</source>
        <translation>Le trousseau ne contient aucun mot de passe pour ce calendrier ; saisissez-le dans Options &gt; Synchronisation..., ou utilisez --password-file.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Nothing was synced.</source>
        <translation>Rien n&apos;a été synchronisé.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>changed on both sides, both kept: %1 / %2</source>
        <translation>modifié des deux côtés, les deux sont gardés : %1 / %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Synced: %1 sent, %2 received.</source>
        <translation>Synchronisé : %1 envoyés, %2 reçus.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Horavex is running with the messages in %1 and did not answer the request to sync.</source>
        <translation>Horavex tourne avec les messages de %1 et n&apos;a pas répondu à la demande de synchronisation.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Synced by the running window.</source>
        <translation>Synchronisé par la fenêtre déjà ouverte.</translation>
    </message>
</context>
<context>
    <name>file_access</name>
    <message>
        <location filename="../src/platform/file_access.cpp" line="+68"/>
        <location filename="../src/platform/t_atomic_file_writer.cpp" line="+85"/>
        <source>it is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/platform/t_atomic_file_writer.cpp" line="+2"/>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <location line="+123"/>
        <source>it is a symbolic link that belongs to another user</source>
        <translation>c&apos;est un lien symbolique qui appartient à un autre utilisateur</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>it is a symbolic link into a folder that belongs to another user</source>
        <translation>c&apos;est un lien symbolique vers un dossier qui appartient à un autre utilisateur</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>the folder %1 cannot be made (%2)</source>
        <translation>le dossier %1 ne peut pas être créé (%2)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the folder %1 cannot be made (a file of that name is in the way)</source>
        <translation>le dossier %1 ne peut pas être créé (un fichier de ce nom est en travers)</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>it is a symbolic link to a missing file</source>
        <translation>c&apos;est un lien symbolique vers un fichier absent</translation>
    </message>
</context>
<context>
    <name>ical_commands</name>
    <message>
        <location filename="../src/app/exchange/ical_commands.cpp" line="+26"/>
        <source>iCalendar files</source>
        <translation>Fichiers iCalendar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>The messages could not be exported to %1 (%2).</source>
        <translation>Les messages n&apos;ont pas pu être exportés vers %1 (%2).</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+26"/>
        <source>%1 is not imported: %2</source>
        <translation>%1 n&apos;est pas importé : %2</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>it is larger than 100 MB.</source>
        <translation>il dépasse 100 Mo.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The file %1 cannot be read (%2).</source>
        <translation>Le fichier %1 ne peut pas être lu (%2).</translation>
    </message>
</context>
<context>
    <name>ical_exchange</name>
    <message>
        <location filename="../src/messages/ical/ical_import.cpp" line="+314"/>
        <source>The file holds no iCalendar calendar.</source>
        <translation>Le fichier ne contient aucun calendrier iCalendar.</translation>
    </message>
    <message>
        <location filename="../src/messages/ical/content_lines.cpp" line="+191"/>
        <source>The file is larger than 100 MB.</source>
        <translation>Le fichier dépasse 100 Mo.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Line %1 of the file is longer than 1 MB.</source>
        <translation>La ligne %1 du fichier dépasse 1 Mo.</translation>
    </message>
</context>
<context>
    <name>ical_import_summary</name>
    <message>
        <location filename="../src/messages/ical/ical_import_summary.cpp" line="+26"/>
        <source>1 message added</source>
        <translation>1 message ajouté</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 messages added</source>
        <translation>%1 messages ajoutés</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>From %1: %2.</source>
        <translation>De %1 : %2.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>From %1: %2, %3.</source>
        <translation>De %1 : %2, %3.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>1 skipped</source>
        <translation>1 ignoré</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 skipped</source>
        <translation>%1 ignorés</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>In the past: %1</source>
        <translation>Dans le passé : %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Outside the four years the calendar shows: %1</source>
        <translation>Hors des quatre années du calendrier : %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Already there: %1</source>
        <translation>Déjà présents : %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Without a start or a text: %1</source>
        <translation>Sans début ni texte : %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancelled: %1</source>
        <translation>Annulés : %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>With a date, time or repeat rule that cannot be read: %1</source>
        <translation>Avec une date, une heure ou une règle de répétition illisible : %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Repeating more often than the import can follow: %1</source>
        <translation>Répétés plus souvent que l&apos;import ne peut suivre : %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>In a time zone the file does not define, read as local time: %1 (%2)</source>
        <translation>Dans un fuseau horaire que le fichier ne définit pas, lus en heure locale : %1 (%2)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../src/app/start/main.cpp" line="+81"/>
        <source>there is no private folder for the socket that reaches it (%1)</source>
        <translation>il n&apos;y a pas de dossier privé pour le socket par lequel on l&apos;atteint (%1)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Horavex is already running with the messages in %1.</source>
        <translation>Horavex tourne déjà avec les messages de %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>It could not be asked to show its window: %1. Look for its window, or end it and start Horavex again.</source>
        <translation>Impossible de lui demander d&apos;afficher sa fenêtre : %1. Cherchez sa fenêtre, ou arrêtez-le et relancez Horavex.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>signals will end the program without saving: </source>
        <translation>les signaux termineront le programme sans enregistrer : </translation>
    </message>
    <message>
        <location line="+77"/>
        <source>a second copy started on these files could not ask this one to show its window: %1</source>
        <translation>une deuxième copie lancée sur ces fichiers ne pourrait pas demander à celle-ci d&apos;afficher sa fenêtre : %1</translation>
    </message>
</context>
<context>
    <name>mess_entry</name>
    <message>
        <location filename="../src/messages/mess_entry.cpp" line="+176"/>
        <source>The log file &quot;%1&quot; could not be written (%2).</source>
        <translation>Le journal « %1 » n&apos;a pas pu être écrit (%2).</translation>
    </message>
</context>
<context>
    <name>sync_once</name>
    <message>
        <location filename="../src/app/sync/sync_once.cpp" line="+45"/>
        <source>The sync state could not be written: %1</source>
        <translation>L&apos;état de la synchronisation n&apos;a pas pu être écrit : %1</translation>
    </message>
</context>
<context>
    <name>sync_run</name>
    <message>
        <location filename="../src/messages/sync_run.cpp" line="+98"/>
        <source>The calendar holds more than %1 events.</source>
        <translation>Le calendrier contient plus de %1 événements.</translation>
    </message>
    <message>
        <location line="+140"/>
        <source>The server kept refusing changes; they go at the next sync.</source>
        <translation>Le serveur a refusé les modifications à plusieurs reprises ; elles partiront à la prochaine synchronisation.</translation>
    </message>
</context>
<context>
    <name>sync_state_file</name>
    <message>
        <location filename="../src/messages/sync_state_file.cpp" line="+25"/>
        <source>The sync state %1 is damaged; every event is compared with the server.</source>
        <translation>L&apos;état de la synchronisation %1 est endommagé ; chaque événement est comparé avec le serveur.</translation>
    </message>
</context>
<context>
    <name>t_caldav_http</name>
    <message>
        <location filename="../src/app/sync/t_caldav_http.cpp" line="+82"/>
        <source>The address %1 is not a web address.</source>
        <translation>L&apos;adresse %1 n&apos;est pas une adresse web.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The address %1 is neither https nor http.</source>
        <translation>L&apos;adresse %1 n&apos;est ni https ni http.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The address %1 is not encrypted (http); use https, or allow an unencrypted connection for it.</source>
        <translation>L&apos;adresse %1 n&apos;est pas chiffrée (http) ; utilisez https, ou autorisez pour elle une connexion non chiffrée.</translation>
    </message>
    <message>
        <location line="+36"/>
        <location line="+70"/>
        <source>The sync was stopped.</source>
        <translation>La synchronisation a été arrêtée.</translation>
    </message>
    <message>
        <location line="-22"/>
        <location line="+41"/>
        <source>The server&apos;s answer is larger than %1 MB.</source>
        <translation>La réponse du serveur dépasse %1 Mo.</translation>
    </message>
    <message>
        <location line="-13"/>
        <location line="+43"/>
        <source>The server did not answer within %1 seconds.</source>
        <translation>Le serveur n&apos;a pas répondu en %1 secondes.</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>The certificate of %1 does not verify: %2</source>
        <translation>Le certificat de %1 ne peut pas être vérifié : %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>No connection to %1: %2</source>
        <translation>Pas de connexion à %1 : %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The server sent the request on to another address (%1), which is not followed.</source>
        <translation>Le serveur a renvoyé la demande vers une autre adresse (%1), qui n&apos;est pas suivie.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The server moved to %1; enter that address.</source>
        <translation>Le serveur a déménagé à %1 ; saisissez cette adresse.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The server sent the request on too many times.</source>
        <translation>Le serveur a renvoyé la demande trop de fois.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The server refused the user name or password (401).</source>
        <translation>Le serveur a refusé le nom d&apos;utilisateur ou le mot de passe (401).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The server refused access to the calendar (403).</source>
        <translation>Le serveur a refusé l&apos;accès au calendrier (403).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The calendar was not found on the server (404).</source>
        <translation>Le calendrier est introuvable sur le serveur (404).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The server answered %1 to %2.</source>
        <translation>Le serveur a répondu %1 à %2.</translation>
    </message>
</context>
<context>
    <name>t_calendar_accessible</name>
    <message>
        <location filename="../src/app/access/t_calendar_accessible.cpp" line="+30"/>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
</context>
<context>
    <name>t_calendar_paint_adapter</name>
    <message>
        <location filename="../src/app/window/t_calendar_paint_adapter.cpp" line="+43"/>
        <source>The background picture %1 could not be read; the background colour is used instead.</source>
        <translation>L&apos;image de fond %1 n&apos;a pas pu être lue ; la couleur de fond est utilisée à la place.</translation>
    </message>
</context>
<context>
    <name>t_calendar_speech</name>
    <message>
        <location filename="../src/app/access/t_calendar_speech.cpp" line="+24"/>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>No message can be entered here: zoom in to a month or finer.</source>
        <translation>Aucun message ne peut être saisi ici : zoomez jusqu&apos;à un mois ou plus fin.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No message can be entered here: the crosshair is between two blocks; move it a little.</source>
        <translation>Aucun message ne peut être saisi ici : le réticule est entre deux blocs ; déplacez-le un peu.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No message can be entered here: the block under the crosshair is too small to be drawn; zoom in.</source>
        <translation>Aucun message ne peut être saisi ici : le bloc sous le réticule est trop petit pour être dessiné ; zoomez.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No message can be entered here: the block has begun.</source>
        <translation>Aucun message ne peut être saisi ici : le bloc a commencé.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Message for %1</source>
        <extracomment>The edit line&apos;s name for a screen reader: %1 is the block&apos;s date, time and level.</extracomment>
        <translation>Message pour %1</translation>
    </message>
</context>
<context>
    <name>t_command_line</name>
    <message>
        <location filename="../src/app/start/t_command_line.cpp" line="+26"/>
        <source>Show this help and exit</source>
        <translation>Afficher cette aide et quitter</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show the program&apos;s version and exit</source>
        <translation>Afficher la version du programme et quitter</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Write the messages as iCalendar to FILE (- for standard output)</source>
        <translation>Écrire les messages au format iCalendar dans FICHIER (- pour la sortie standard)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sync the messages once with the calendar server and exit</source>
        <translation>Synchroniser une fois les messages avec le serveur de calendrier, puis quitter</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>With --sync: the password from FILE (readable by its owner only)</source>
        <translation>Avec --sync : le mot de passe lu dans FICHIER (lisible par son seul propriétaire)</translation>
    </message>
    <message>
        <location line="+127"/>
        <source>Usage: horavex [options]
A calendar and diary that shows time as nested blocks.

Options:
</source>
        <translation>Utilisation : horavex [options]
Un calendrier et agenda qui montre le temps en blocs imbriqués.

Options :
</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>
Qt&apos;s own options (-platform, -display, -style, -reverse, -qwindowgeometry and
the others) are taken as well.
</source>
        <translation>
Les options propres à Qt (-platform, -display, -style, -reverse, -qwindowgeometry et
les autres) sont également acceptées.
</translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+47"/>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argument inattendu « %1 »</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>option &apos;--%1&apos; takes no value</source>
        <translation>l&apos;option « --%1 » ne prend pas de valeur</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>option &apos;--%1&apos; needs a value (%2)</source>
        <translation>l&apos;option « --%1 » demande une valeur (%2)</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>unknown option &apos;%1&apos;</source>
        <translation>option inconnue « %1 »</translation>
    </message>
</context>
<context>
    <name>t_data_file_keeper</name>
    <message>
        <location filename="../src/app/diary/t_data_file_keeper.cpp" line="+207"/>
        <source>%1

Your messages are kept in memory; Horavex writes them again at the next change and when it closes.</source>
        <translation>%1

Vos messages sont gardés en mémoire ; Horavex les écrit de nouveau à la prochaine modification et à la fermeture.</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>The messages entered in this session were written to %1, since the message file could not be read at start-up and was left as it is.</source>
        <translation>Les messages saisis pendant cette session ont été écrits dans %1, car le fichier de messages n&apos;a pas pu être lu au démarrage et a été laissé tel quel.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Another program changed the message file %1. Horavex took its new contents over and added the changes of this session to them (messages that came in: %2; messages removed there: %3).</source>
        <translation>Un autre programme a modifié le fichier de messages %1. Horavex a repris son nouveau contenu et y a ajouté les modifications de cette session (messages arrivés : %2 ; messages supprimés là-bas : %3).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The clock reads %1, more than a day earlier than the last save of the message file (%2). If the clock was wrong then, messages may have expired by mistake: they are in %3, from where they can be brought back by hand.</source>
        <translation>L&apos;horloge indique %1, plus d&apos;un jour avant le dernier enregistrement du fichier de messages (%2). Si l&apos;horloge était fausse, des messages ont pu expirer par erreur : ils sont dans %3, d&apos;où on peut les récupérer à la main.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The clock reads %1, more than a day earlier than the last save of the message file (%2). If the clock is wrong, messages would expire by mistake.

</source>
        <translation>L&apos;horloge indique %1, plus d&apos;un jour avant le dernier enregistrement du fichier de messages (%2). Si l&apos;horloge est fausse, des messages expireraient par erreur.

</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 of the %2 messages have expired by this clock and would leave the message file now. Let them expire? They are moved to %3, from where they can be brought back by hand.

No keeps every message until the next start.</source>
        <translation>%1 des %2 messages ont expiré selon cette horloge et quitteraient maintenant le fichier de messages. Les laisser expirer ? Ils sont déplacés vers %3, d&apos;où on peut les récupérer à la main.

Non garde tous les messages jusqu&apos;au prochain démarrage.</translation>
    </message>
</context>
<context>
    <name>t_desktop_notifier</name>
    <message>
        <location filename="../src/app/reminders/t_desktop_notifier.cpp" line="+104"/>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
</context>
<context>
    <name>t_dialogs</name>
    <message>
        <location filename="../src/settings/expiry_days_command.cpp" line="+11"/>
        <source>Expiry Days</source>
        <translation>Durée de conservation</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Enter how many days to keep old messages: </source>
        <translation>Nombre de jours de conservation des anciens messages : </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Must be a number between 0 and 60 - please try again.</source>
        <translation>Il faut un nombre entre 0 et 60 - veuillez réessayer.</translation>
    </message>
    <message>
        <location filename="../src/settings/t_appearance_commands.cpp" line="+43"/>
        <source>Block Color</source>
        <translation>Couleur des blocs</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Crosshair Color</source>
        <translation>Couleur du réticule</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Background Color</source>
        <translation>Couleur du fond</translation>
    </message>
</context>
<context>
    <name>t_find_dock</name>
    <message>
        <location filename="../src/app/find/t_find_dock.cpp" line="+21"/>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
</context>
<context>
    <name>t_find_model</name>
    <message>
        <location filename="../src/app/find/t_find_model.cpp" line="+21"/>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hour</source>
        <translation>Heure</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quarter hour</source>
        <translation>Quart d&apos;heure</translation>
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
        <translation>Rechercher des messages (vide : à partir de maintenant)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Find messages</source>
        <translation>Rechercher des messages</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Messages found</source>
        <translation>Messages trouvés</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>No messages from now on</source>
        <translation>Aucun message à partir de maintenant</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 message from now on</source>
        <translation>1 message à partir de maintenant</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 messages from now on</source>
        <translation>%1 messages à partir de maintenant</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No messages found</source>
        <translation>Aucun message trouvé</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 message found</source>
        <translation>1 message trouvé</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 messages found</source>
        <translation>%1 messages trouvés</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Finding messages…</source>
        <translation>Recherche des messages…</translation>
    </message>
</context>
<context>
    <name>t_font_dialog</name>
    <message>
        <location filename="../src/options/t_font_dialog.cpp" line="+42"/>
        <source>Titles Font</source>
        <translation>Police des titres</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Messages Font</source>
        <translation>Police des messages</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>&amp;Font:</source>
        <translation>&amp;Police :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>C&amp;olor...</source>
        <translation>&amp;Couleur...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Color:</source>
        <translation>Couleur :</translation>
    </message>
    <message>
        <location line="+9"/>
        <source> pt</source>
        <translation> pt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Size:</source>
        <translation>&amp;Taille :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Bold</source>
        <translation>&amp;Gras</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Italic</source>
        <translation>&amp;Italique</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Underline</source>
        <translation>&amp;Souligné</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stri&amp;keout</source>
        <translation>&amp;Barré</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Style:</source>
        <translation>Style :</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
</context>
<context>
    <name>t_graphical_start</name>
    <message>
        <location filename="../src/app/start/t_graphical_start.h" line="+13"/>
        <source>Horavex needs a graphical desktop: no display could be opened (check DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM).</source>
        <translation>Horavex a besoin d&apos;un bureau graphique : aucun affichage n&apos;a pu être ouvert (vérifiez DISPLAY, WAYLAND_DISPLAY ou QT_QPA_PLATFORM).</translation>
    </message>
</context>
<context>
    <name>t_help_window</name>
    <message>
        <location filename="../src/app/desktop/t_help_window.cpp" line="+31"/>
        <source>Horavex Help</source>
        <translation>Aide de Horavex</translation>
    </message>
</context>
<context>
    <name>t_hinter</name>
    <message>
        <location filename="../src/render/t_hinter.cpp" line="+12"/>
        <source>HINT: Try the tutorial under the Help menu!</source>
        <translation>CONSEIL : essayez le didacticiel du menu Aide !</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HINT: Click on a block to shift it to the middle.</source>
        <translation>CONSEIL : cliquez sur un bloc pour l&apos;amener au milieu.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HINT: Left-click in circle to zoom in, right-click to zoom out.</source>
        <translation>CONSEIL : un clic gauche dans le cercle agrandit, un clic droit réduit.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>HINT: To auto-zoom, hold down mouse button when zooming.</source>
        <translation>CONSEIL : pour un zoom continu, gardez le bouton de la souris enfoncé en zoomant.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HINT: Hold down &lt;Ctrl&gt; key while clicking, to jump directly from level to level!</source>
        <translation>CONSEIL : maintenez &lt;Ctrl&gt; en cliquant pour sauter directement d&apos;un niveau à l&apos;autre !</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>HINT: Hold down &lt;Shift&gt; then tap the arrow keys to shift the calendar.</source>
        <translation>CONSEIL : maintenez &lt;Maj&gt; et tapez les flèches pour déplacer le calendrier.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>HINT: Hold down &lt;Shift&gt; then tap &lt;Page Up&gt; or &lt;Page Down&gt; to zoom.</source>
        <translation>CONSEIL : maintenez &lt;Maj&gt; et tapez &lt;Page préc.&gt; ou &lt;Page suiv.&gt; pour zoomer.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>HINT: Underlined title means one or more messages are hidden lower down.</source>
        <translation>CONSEIL : un titre souligné signifie que des messages sont cachés plus bas.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>HINT: Titles showing the current date and time appear in red.</source>
        <translation>CONSEIL : les titres de la date et de l&apos;heure actuelles apparaissent en rouge.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>HINT: Read the Help file!  :-)</source>
        <translation>CONSEIL : lisez l&apos;aide !  :-)</translation>
    </message>
</context>
<context>
    <name>t_import_worker</name>
    <message>
        <location filename="../src/app/exchange/t_import_worker.cpp" line="+50"/>
        <source>Importing the iCalendar file...</source>
        <translation>Import du fichier iCalendar...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Import iCalendar</source>
        <translation>Importer un fichier iCalendar</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>there is not enough memory to read it.</source>
        <translation>la mémoire ne suffit pas pour le lire.</translation>
    </message>
</context>
<context>
    <name>t_instance_server</name>
    <message>
        <location filename="../src/app/start/t_instance_server.cpp" line="+47"/>
        <source>the folder of the socket %1 does not exist</source>
        <translation>le dossier du socket %1 n&apos;existe pas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is too long for a socket&apos;s name</source>
        <translation>%1 est trop long pour un nom de socket</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is in use by another program</source>
        <translation>%1 est utilisé par un autre programme</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 may not be made here (permission denied)</source>
        <translation>%1 ne peut pas être créé ici (permission refusée)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the system has no room for the socket %1</source>
        <translation>le système n&apos;a plus de place pour le socket %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is not a usable socket name</source>
        <translation>%1 n&apos;est pas un nom de socket utilisable</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the socket %1 could not be made</source>
        <translation>le socket %1 n&apos;a pas pu être créé</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>it did not answer within %1 seconds</source>
        <translation>il n&apos;a pas répondu en %1 secondes</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>the program listening at %1 does not run as you</source>
        <translation>le programme qui écoute sur %1 ne tourne pas sous votre utilisateur</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>it did not answer as Horavex does</source>
        <translation>il n&apos;a pas répondu comme le fait Horavex</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>the program that answers on %1 runs as another user</source>
        <translation>le programme qui répond sur %1 tourne sous un autre utilisateur</translation>
    </message>
</context>
<context>
    <name>t_log_window</name>
    <message>
        <location filename="../src/app/desktop/t_log_window.cpp" line="+26"/>
        <source>Horavex Log</source>
        <translation>Journal de Horavex</translation>
    </message>
</context>
<context>
    <name>t_mess_file</name>
    <message>
        <location filename="../src/messages/t_mess_file.cpp" line="+303"/>
        <source>The message file %1 cannot be read (%2). No messages were loaded, and the file will not be replaced when Horavex closes.</source>
        <translation>Le fichier de messages %1 ne peut pas être lu (%2). Aucun message n&apos;a été chargé, et le fichier ne sera pas remplacé à la fermeture de Horavex.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>The backup file %1 could not be written (%2). Expired messages stay in the message file until a backup can be made.</source>
        <translation>Le fichier de sauvegarde %1 n&apos;a pas pu être écrit (%2). Les messages expirés restent dans le fichier de messages jusqu&apos;à ce qu&apos;une sauvegarde soit possible.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The expired messages could not be added to %1 (%2). They stay in the message file until they can be.</source>
        <translation>Les messages expirés n&apos;ont pas pu être ajoutés à %1 (%2). Ils restent dans le fichier de messages jusqu&apos;à ce que ce soit possible.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>The message file %1 cannot be read (%2).</source>
        <translation>Le fichier de messages %1 ne peut pas être lu (%2).</translation>
    </message>
    <message>
        <location line="+127"/>
        <location line="+61"/>
        <source>The messages could not be saved to %1 (%2). No message file was written.</source>
        <translation>Les messages n&apos;ont pas pu être enregistrés dans %1 (%2). Aucun fichier de messages n&apos;a été écrit.</translation>
    </message>
    <message>
        <location line="-50"/>
        <source>The messages were not saved: the message file %1 could not be read at start-up and still cannot be read (%2), so it is left as it is. Mend or remove it, then close Horavex again.</source>
        <translation>Les messages n&apos;ont pas été enregistrés : le fichier de messages %1 n&apos;a pas pu être lu au démarrage et ne peut toujours pas l&apos;être (%2) ; il est donc laissé tel quel. Réparez-le ou supprimez-le, puis fermez de nouveau Horavex.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The messages were not saved: %1 is not a regular file, so it is left as it is.</source>
        <translation>Les messages n&apos;ont pas été enregistrés : %1 n&apos;est pas un fichier ordinaire ; il est donc laissé tel quel.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The messages were not saved: %1 is a symbolic link to a missing file, so it is left as it is.</source>
        <translation>Les messages n&apos;ont pas été enregistrés : %1 est un lien symbolique vers un fichier absent ; il est donc laissé tel quel.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The messages were not saved: %1 is read-only, so it is left as it is. Make it writable to keep the messages of this session.</source>
        <translation>Les messages n&apos;ont pas été enregistrés : %1 est en lecture seule ; il est donc laissé tel quel. Rendez-le modifiable pour garder les messages de cette session.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>The messages could not be saved to %1 (%2). The file keeps its previous contents.</source>
        <translation>Les messages n&apos;ont pas pu être enregistrés dans %1 (%2). Le fichier garde son contenu précédent.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>The messages entered in this session could not be written to %1 (%2).</source>
        <translation>Les messages saisis pendant cette session n&apos;ont pas pu être écrits dans %1 (%2).</translation>
    </message>
</context>
<context>
    <name>t_mess_journal</name>
    <message>
        <location filename="../src/messages/t_mess_journal.cpp" line="+269"/>
        <source>The latest changes could not be written to %1 (%2).</source>
        <translation>Les dernières modifications n&apos;ont pas pu être écrites dans %1 (%2).</translation>
    </message>
    <message>
        <location line="+175"/>
        <source>%1 cannot be read (%2).</source>
        <translation>%1 ne peut pas être lu (%2).</translation>
    </message>
</context>
<context>
    <name>t_message_loader</name>
    <message>
        <location filename="../src/app/diary/t_message_loader.cpp" line="+45"/>
        <source>The messages could not be read: %1</source>
        <translation>Les messages n&apos;ont pas pu être lus : %1</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>%1 line of %2 could not be read as messages. They are kept unchanged and written back at the end of the data file when Horavex closes.</source>
        <translation>%1 ligne de %2 n&apos;a pas pu être lue comme message. Elle est gardée telle quelle et réécrite à la fin du fichier de données à la fermeture de Horavex.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 lines of %2 could not be read as messages. They are kept unchanged and written back at the end of the data file when Horavex closes.</source>
        <translation>%1 lignes de %2 n&apos;ont pas pu être lues comme messages. Elles sont gardées telles quelles et réécrites à la fin du fichier de données à la fermeture de Horavex.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 expired message was moved to %2.</source>
        <translation>%1 message expiré a été déplacé vers %2.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 expired messages were moved to %2.</source>
        <translation>%1 messages expirés ont été déplacés vers %2.</translation>
    </message>
</context>
<context>
    <name>t_profile_file</name>
    <message>
        <location filename="../src/platform/t_profile_file.cpp" line="+161"/>
        <source>Unable to write to %1</source>
        <translation>Impossible d&apos;écrire dans %1</translation>
    </message>
</context>
<context>
    <name>t_program_ending</name>
    <message>
        <location filename="../src/app/start/t_program_ending.cpp" line="+72"/>
        <location line="+28"/>
        <source>ending without the messages saved</source>
        <translation>fin sans que les messages soient enregistrés</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>the connection to the display was lost; ending</source>
        <translation>la connexion à l&apos;affichage a été perdue ; fin du programme</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>could not save at the session manager&apos;s request</source>
        <translation>enregistrement impossible à la demande du gestionnaire de session</translation>
    </message>
</context>
<context>
    <name>t_program_files</name>
    <message>
        <location filename="../src/platform/t_program_files.cpp" line="+74"/>
        <source>The folder %1 cannot be made (%2).</source>
        <translation>Le dossier %1 ne peut pas être créé (%2).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The folder %1 cannot be made (a file of that name is in the way).</source>
        <translation>Le dossier %1 ne peut pas être créé (un fichier de ce nom est en travers).</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Horavex cannot write to its folder %1: its messages and settings were copied, and changes are kept in %2 from now on.</source>
        <translation>Horavex ne peut pas écrire dans son dossier %1 : ses messages et réglages ont été copiés, et les modifications sont désormais gardées dans %2.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Horavex cannot write to its folder %1: its messages and settings were copied, and changes are kept in %2 and %3 from now on.</source>
        <translation>Horavex ne peut pas écrire dans son dossier %1 : ses messages et réglages ont été copiés, et les modifications sont désormais gardées dans %2 et %3.</translation>
    </message>
    <message>
        <location line="+118"/>
        <source>The file %1 could not be moved to %2 (%3).</source>
        <translation>Le fichier %1 n&apos;a pas pu être déplacé vers %2 (%3).</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The file %1 could not be copied to %2 (%3).</source>
        <translation>Le fichier %1 n&apos;a pas pu être copié vers %2 (%3).</translation>
    </message>
</context>
<context>
    <name>t_reminders</name>
    <message>
        <location filename="../src/app/reminders/t_reminders.cpp" line="+54"/>
        <source>%1 (hour)</source>
        <extracomment>A reminder&apos;s title: %1 is the hour&apos;s date and time.</extracomment>
        <translation>%1 (heure)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 (quarter hour)</source>
        <extracomment>A reminder&apos;s title: %1 is the quarter hour&apos;s date and time.</extracomment>
        <translation>%1 (quart d&apos;heure)</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>REMINDER: %1 - %2</source>
        <translation>RAPPEL : %1 - %2</translation>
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
        <translation>année</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>month</source>
        <translation>mois</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>day</source>
        <translation>jour</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>hour</source>
        <translation>heure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>quarter hour</source>
        <translation>quart d&apos;heure</translation>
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
        <translation>Message : {text}</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 more message inside.</source>
        <translation>1 message de plus à l&apos;intérieur.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>{n} more messages inside.</source>
        <translation>{n} messages de plus à l&apos;intérieur.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 message inside.</source>
        <translation>1 message à l&apos;intérieur.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>{n} messages inside.</source>
        <translation>{n} messages à l&apos;intérieur.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Messages inside.</source>
        <translation>Des messages à l&apos;intérieur.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No block under the crosshair.</source>
        <translation>Aucun bloc sous le réticule.</translation>
    </message>
</context>
<context>
    <name>t_sync_controller</name>
    <message>
        <location filename="../src/app/sync/t_sync_controller.cpp" line="+41"/>
        <source>The sync was stopped.</source>
        <translation>La synchronisation a été arrêtée.</translation>
    </message>
    <message>
        <location line="+28"/>
        <location line="+134"/>
        <source>The messages are not read yet.</source>
        <translation>Les messages ne sont pas encore lus.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No calendar is set up for sync.</source>
        <translation>Aucun calendrier n&apos;est configuré pour la synchronisation.</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>No password is kept for the calendar; enter it in Options &gt; Sync....</source>
        <translation>Aucun mot de passe n&apos;est gardé pour le calendrier ; saisissez-le dans Options &gt; Synchronisation....</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Synced %1</source>
        <translation>Synchronisé à %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Sync: offline, 1 change waiting</source>
        <translation>Synchronisation : hors ligne, 1 modification en attente</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sync: offline, %1 changes waiting</source>
        <translation>Synchronisation : hors ligne, %1 modifications en attente</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sync: %1</source>
        <translation>Synchronisation : %1</translation>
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
        <translation>Ces messages ont été modifiés ici et sur le serveur depuis la dernière synchronisation ; les deux textes sont gardés :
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
        <translation>&amp;Adresse :</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;User name:</source>
        <translation>&amp;Nom d&apos;utilisateur :</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Password:</source>
        <translation>&amp;Mot de passe :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Allow an &amp;unencrypted connection</source>
        <translation>Autoriser une connexion non chi&amp;ffrée</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Find calendars</source>
        <translation>&amp;Rechercher des calendriers</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Calendar:</source>
        <translation>&amp;Calendrier :</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Make a new one named Horavex</source>
        <translation>Cré&amp;er un nouveau nommé Horavex</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Sync the messages with this calendar</source>
        <translation>&amp;Synchroniser les messages avec ce calendrier</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Sync &amp;now</source>
        <translation>Synchroniser main&amp;tenant</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Looking for calendars...</source>
        <translation>Recherche des calendriers...</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The account holds no calendar for events yet.</source>
        <translation>Le compte ne contient encore aucun calendrier d&apos;événements.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 calendar found.</source>
        <translation>1 calendrier trouvé.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 calendars found.</source>
        <translation>%1 calendriers trouvés.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The calendar &quot;Horavex&quot; was made.</source>
        <translation>Le calendrier « Horavex » a été créé.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Syncing...</source>
        <translation>Synchronisation...</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Both sides are in step.</source>
        <translation>Les deux côtés sont à jour.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Not synced in this run yet.</source>
        <translation>Pas encore synchronisé pendant cette session.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Last sync: %1</source>
        <translation>Dernière synchronisation : %1</translation>
    </message>
</context>
<context>
    <name>t_sync_secrets</name>
    <message>
        <location filename="../src/app/sync/t_sync_secrets.cpp" line="+37"/>
        <source>No secret store answered (%1); the password is kept for this run only.</source>
        <translation>Aucun trousseau n&apos;a répondu (%1) ; le mot de passe n&apos;est gardé que pour cette session.</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+19"/>
        <location line="+9"/>
        <source>no answer</source>
        <translation>pas de réponse</translation>
    </message>
</context>
<context>
    <name>t_top_level_block</name>
    <message>
        <location filename="../src/render/t_top_level_block.cpp" line="+28"/>
        <source>Years</source>
        <translation>Années</translation>
    </message>
</context>
<context>
    <name>unusable_lock_text</name>
    <message>
        <location filename="../src/app/start/unusable_lock_text.cpp" line="+21"/>
        <source>%1 is a folder. Remove or rename it, and start Horavex again.</source>
        <translation>%1 est un dossier. Supprimez-le ou renommez-le, puis relancez Horavex.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is a symbolic link. Remove it (Horavex makes the file itself), and start Horavex again.</source>
        <translation>%1 est un lien symbolique. Supprimez-le (Horavex crée le fichier lui-même), puis relancez Horavex.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 is not a plain file. Remove or rename it, and start Horavex again.</source>
        <translation>%1 n&apos;est pas un fichier ordinaire. Supprimez-le ou renommez-le, puis relancez Horavex.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 belongs to another user, who could keep you from starting Horavex. Remove it (or have it removed), and start Horavex again.</source>
        <translation>%1 appartient à un autre utilisateur, qui pourrait vous empêcher de lancer Horavex. Supprimez-le (ou faites-le supprimer), puis relancez Horavex.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The folder %1 does not exist, or is not a folder. If horavex.dat is a link, it may point into a folder that is missing: make the folder or mend the link, and start Horavex again.</source>
        <translation>Le dossier %1 n&apos;existe pas, ou n&apos;est pas un dossier. Si horavex.dat est un lien, il pointe peut-être vers un dossier absent : créez le dossier ou réparez le lien, puis relancez Horavex.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 could not be opened and locked: %2. Check that you may write in %3, and start Horavex again.</source>
        <translation>%1 n&apos;a pas pu être ouvert et verrouillé : %2. Vérifiez que vous pouvez écrire dans %3, puis relancez Horavex.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Horavex cannot lock its files in %1, so it could not keep another copy of Horavex from changing them at the same time. It ends without reading or writing them.</source>
        <translation>Horavex ne peut pas verrouiller ses fichiers dans %1 ; il ne pourrait donc pas empêcher une autre copie de Horavex de les modifier en même temps. Il s&apos;arrête sans les lire ni les écrire.</translation>
    </message>
</context>
</TS>
