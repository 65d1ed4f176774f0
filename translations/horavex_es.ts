<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>TAboutForm</name>
    <message>
        <location filename="../src/app/desktop/TAboutForm.cpp" line="+127"/>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Version %1</source>
        <extracomment>The version line&apos;s name for a screen reader: %1 is the version number.</extracomment>
        <translation>Versión %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Written by the Horavex developers. Free software.</source>
        <translation>Escrito por los desarrolladores de Horavex. Software libre.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Licensed under the GNU GPL, version 3 or later.</source>
        <translation>Con licencia GNU GPL, versión 3 o posterior.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>It comes with no warranty.</source>
        <translation>Se ofrece sin ninguna garantía.</translation>
    </message>
</context>
<context>
    <name>TGraphicsForm</name>
    <message>
        <location filename="../src/options/TGraphicsForm.cpp" line="+76"/>
        <source>Graphics</source>
        <translation>Gráficos</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Background</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Bitmapped Background</source>
        <translation>Imagen de fondo</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Load Bitmap</source>
        <translation>Cargar imagen</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Graphics Level</source>
        <translation>Nivel gráfico</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose the option which results in acceptable looks and speed of operation, on your PC.</source>
        <translation>Elija la opción que en su PC dé un aspecto y una velocidad aceptables.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Minimal (Displays quickest)</source>
        <translation>Mínimo (el más rápido)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>2D</source>
        <translation>2D</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>3D (demands more from your PC)</source>
        <translation>3D (exige más de su PC)</translation>
    </message>
    <message>
        <location line="+118"/>
        <source>.bmp files</source>
        <translation>Archivos .bmp</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <location filename="../src/app/window/t_main_menu.cpp" line="+39"/>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Export to iCalendar...</source>
        <translation>&amp;Exportar a iCalendar...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Import iCalendar...</source>
        <translation>&amp;Importar iCalendar...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>View &amp;Log...</source>
        <translation>Ver el &amp;registro...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&amp;Year</source>
        <translation>&amp;Año</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Month</source>
        <translation>&amp;Mes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Day</source>
        <translation>&amp;Día</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Hour</source>
        <translation>&amp;Hora</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Qtr. Hour</source>
        <translation>&amp;Cuarto de hora</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Level</source>
        <translation>&amp;Nivel</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Today</source>
        <translation>Ho&amp;y</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Find...</source>
        <translation>&amp;Buscar...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Hints</source>
        <translation>&amp;Consejos</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Reminders</source>
        <translation>&amp;Recordatorios</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Graphics...</source>
        <translation>&amp;Gráficos...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Sync...</source>
        <translation>&amp;Sincronización...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Expiry Days...</source>
        <translation>Días de cons&amp;ervación...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Set &amp;Fonts...</source>
        <translation>&amp;Fuentes...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Titles (Font and Color only)...</source>
        <translation>&amp;Títulos (solo fuente y color)...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Messages...</source>
        <translation>&amp;Mensajes...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Set &amp;Colors...</source>
        <translation>C&amp;olores...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Blocks...</source>
        <translation>&amp;Bloques...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Crosshair...</source>
        <translation>&amp;Punto de mira...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bac&amp;kground...</source>
        <translation>&amp;Fondo...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Tutorial...</source>
        <translation>&amp;Tutorial...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Index...</source>
        <translation>Í&amp;ndice...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;About...</source>
        <translation>&amp;Acerca de...</translation>
    </message>
    <message>
        <location filename="../src/app/window/TMainForm.cpp" line="+106"/>
        <source>Your draft for this block is back in the edit line, not entered: Enter enters it.</source>
        <translation>Su borrador para este bloque ha vuelto a la línea de edición, todavía sin escribir: Intro lo escribe.</translation>
    </message>
    <message>
        <location line="+297"/>
        <source>This block shows more than one event of the calendar; change them where they were made.</source>
        <translation>Este bloque muestra más de un evento del calendario; cámbielos donde se crearon.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This message repeats; change it where it was made.</source>
        <translation>Este mensaje se repite; cámbielo donde se creó.</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Unable to run NotePad</source>
        <translation>No se pudo ejecutar NotePad</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+7"/>
        <source>Unable to open Help file)</source>
        <translation>No se pudo abrir el archivo de ayuda</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>The window is not ready yet.</source>
        <translation>La ventana aún no está lista.</translation>
    </message>
</context>
<context>
    <name>caldav_discovery</name>
    <message>
        <location filename="../src/app/sync/caldav_discovery.cpp" line="+139"/>
        <source>No calendar was found at %1.</source>
        <translation>No se encontró ningún calendario en %1.</translation>
    </message>
</context>
<context>
    <name>caldav_xml</name>
    <message>
        <location filename="../src/app/sync/caldav_xml.cpp" line="+165"/>
        <source>The server&apos;s answer declares a document type, which is not read.</source>
        <translation>La respuesta del servidor declara un tipo de documento; no se lee.</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+33"/>
        <source>The server&apos;s answer is not a WebDAV multistatus.</source>
        <translation>La respuesta del servidor no es un multistatus de WebDAV.</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>The server&apos;s answer holds too many events.</source>
        <translation>La respuesta del servidor contiene demasiados eventos.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The server&apos;s answer is not valid XML: %1 (line %2).</source>
        <translation>La respuesta del servidor no es XML válido: %1 (línea %2).</translation>
    </message>
</context>
<context>
    <name>command_line_sync</name>
    <message>
        <location filename="../src/app/sync/command_line_sync.cpp" line="+53"/>
        <source>The password file %1 cannot be read.</source>
        <translation>No se puede leer el archivo de contraseña %1.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The password file %1 can be read by others; make it readable by its owner only (chmod 600 %1).</source>
        <translation>Otros pueden leer el archivo de contraseña %1; haga que solo su propietario pueda leerlo (chmod 600 %1).</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>No calendar is set up for sync (Options &gt; Sync...).</source>
        <translation>No hay ningún calendario configurado para sincronizar (Opciones &gt; Sincronización...).</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The secret store holds no password for this calendar; enter it in Options &gt; Sync..., or use --password-file.</source>
        <translation>El llavero no guarda ninguna contraseña para este calendario; escríbala en Opciones &gt; Sincronización... o use --password-file.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Nothing was synced.</source>
        <translation>No se sincronizó nada.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>changed on both sides, both kept: %1 / %2</source>
        <translation>cambiado en ambos lados, se conservan los dos: %1 / %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Synced: %1 sent, %2 received.</source>
        <translation>Sincronizado: %1 enviados, %2 recibidos.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Horavex is running with the messages in %1 and did not answer the request to sync.</source>
        <translation>Horavex se está ejecutando con los mensajes de %1 y no respondió a la petición de sincronizar.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Synced by the running window.</source>
        <translation>Sincronizado por la ventana en ejecución.</translation>
    </message>
</context>
<context>
    <name>file_access</name>
    <message>
        <location filename="../src/platform/file_access.cpp" line="+68"/>
        <location filename="../src/platform/t_atomic_file_writer.cpp" line="+85"/>
        <source>it is a folder</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/platform/t_atomic_file_writer.cpp" line="+2"/>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <location line="+123"/>
        <source>it is a symbolic link that belongs to another user</source>
        <translation>es un enlace simbólico que pertenece a otro usuario</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>it is a symbolic link into a folder that belongs to another user</source>
        <translation>es un enlace simbólico a una carpeta que pertenece a otro usuario</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>the folder %1 cannot be made (%2)</source>
        <translation>no se puede crear la carpeta %1 (%2)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the folder %1 cannot be made (a file of that name is in the way)</source>
        <translation>no se puede crear la carpeta %1 (lo impide un archivo con ese nombre)</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>it is a symbolic link to a missing file</source>
        <translation>es un enlace simbólico a un archivo que no existe</translation>
    </message>
</context>
<context>
    <name>ical_commands</name>
    <message>
        <location filename="../src/app/exchange/ical_commands.cpp" line="+26"/>
        <source>iCalendar files</source>
        <translation>Archivos iCalendar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>All files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>The messages could not be exported to %1 (%2).</source>
        <translation>No se pudieron exportar los mensajes a %1 (%2).</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+26"/>
        <source>%1 is not imported: %2</source>
        <translation>%1 no se importa: %2</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>it is larger than 100 MB.</source>
        <translation>ocupa más de 100 MB.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The file %1 cannot be read (%2).</source>
        <translation>No se puede leer el archivo %1 (%2).</translation>
    </message>
</context>
<context>
    <name>ical_exchange</name>
    <message>
        <location filename="../src/messages/ical/ical_import.cpp" line="+314"/>
        <source>The file holds no iCalendar calendar.</source>
        <translation>El archivo no contiene ningún calendario iCalendar.</translation>
    </message>
    <message>
        <location filename="../src/messages/ical/content_lines.cpp" line="+191"/>
        <source>The file is larger than 100 MB.</source>
        <translation>El archivo ocupa más de 100 MB.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Line %1 of the file is longer than 1 MB.</source>
        <translation>La línea %1 del archivo ocupa más de 1 MB.</translation>
    </message>
</context>
<context>
    <name>ical_import_summary</name>
    <message>
        <location filename="../src/messages/ical/ical_import_summary.cpp" line="+26"/>
        <source>1 message added</source>
        <translation>1 mensaje añadido</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 messages added</source>
        <translation>%1 mensajes añadidos</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>From %1: %2.</source>
        <translation>De %1: %2.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>From %1: %2, %3.</source>
        <translation>De %1: %2, %3.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>1 skipped</source>
        <translation>1 omitido</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 skipped</source>
        <translation>%1 omitidos</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>In the past: %1</source>
        <translation>En el pasado: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Outside the four years the calendar shows: %1</source>
        <translation>Fuera de los cuatro años que muestra el calendario: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Already there: %1</source>
        <translation>Ya presentes: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Without a start or a text: %1</source>
        <translation>Sin comienzo o sin texto: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancelled: %1</source>
        <translation>Cancelados: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>With a date, time or repeat rule that cannot be read: %1</source>
        <translation>Con una fecha, hora o regla de repetición que no se puede leer: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Repeating more often than the import can follow: %1</source>
        <translation>Se repiten más a menudo de lo que la importación puede seguir: %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>In a time zone the file does not define, read as local time: %1 (%2)</source>
        <translation>En una zona horaria que el archivo no define, leídos como hora local: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../src/app/start/main.cpp" line="+81"/>
        <source>there is no private folder for the socket that reaches it (%1)</source>
        <translation>no hay ninguna carpeta privada para el socket por el que se le alcanza (%1)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Horavex is already running with the messages in %1.</source>
        <translation>Horavex ya se está ejecutando con los mensajes de %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>It could not be asked to show its window: %1. Look for its window, or end it and start Horavex again.</source>
        <translation>No se le pudo pedir que mostrara su ventana: %1. Busque su ventana, o ciérrelo y vuelva a iniciar Horavex.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>signals will end the program without saving: </source>
        <translation>las señales terminarán el programa sin guardar: </translation>
    </message>
    <message>
        <location line="+77"/>
        <source>a second copy started on these files could not ask this one to show its window: %1</source>
        <translation>una segunda copia iniciada con estos archivos no podría pedir a esta que mostrara su ventana: %1</translation>
    </message>
</context>
<context>
    <name>mess_entry</name>
    <message>
        <location filename="../src/messages/mess_entry.cpp" line="+176"/>
        <source>The log file &quot;%1&quot; could not be written (%2).</source>
        <translation>No se pudo escribir el registro «%1» (%2).</translation>
    </message>
</context>
<context>
    <name>sync_once</name>
    <message>
        <location filename="../src/app/sync/sync_once.cpp" line="+45"/>
        <source>The sync state could not be written: %1</source>
        <translation>No se pudo escribir el estado de la sincronización: %1</translation>
    </message>
</context>
<context>
    <name>sync_run</name>
    <message>
        <location filename="../src/messages/sync_run.cpp" line="+98"/>
        <source>The calendar holds more than %1 events.</source>
        <translation>El calendario contiene más de %1 eventos.</translation>
    </message>
    <message>
        <location line="+140"/>
        <source>The server kept refusing changes; they go at the next sync.</source>
        <translation>El servidor siguió rechazando los cambios; se enviarán en la próxima sincronización.</translation>
    </message>
</context>
<context>
    <name>sync_state_file</name>
    <message>
        <location filename="../src/messages/sync_state_file.cpp" line="+25"/>
        <source>The sync state %1 is damaged; every event is compared with the server.</source>
        <translation>El estado de la sincronización %1 está dañado; cada evento se compara con el servidor.</translation>
    </message>
</context>
<context>
    <name>t_caldav_http</name>
    <message>
        <location filename="../src/app/sync/t_caldav_http.cpp" line="+82"/>
        <source>The address %1 is not a web address.</source>
        <translation>La dirección %1 no es una dirección web.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The address %1 is neither https nor http.</source>
        <translation>La dirección %1 no es ni https ni http.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The address %1 is not encrypted (http); use https, or allow an unencrypted connection for it.</source>
        <translation>La dirección %1 no está cifrada (http); use https o permita para ella una conexión sin cifrar.</translation>
    </message>
    <message>
        <location line="+36"/>
        <location line="+70"/>
        <source>The sync was stopped.</source>
        <translation>Se detuvo la sincronización.</translation>
    </message>
    <message>
        <location line="-22"/>
        <location line="+41"/>
        <source>The server&apos;s answer is larger than %1 MB.</source>
        <translation>La respuesta del servidor ocupa más de %1 MB.</translation>
    </message>
    <message>
        <location line="-13"/>
        <location line="+43"/>
        <source>The server did not answer within %1 seconds.</source>
        <translation>El servidor no respondió en %1 segundos.</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>The certificate of %1 does not verify: %2</source>
        <translation>No se puede verificar el certificado de %1: %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>No connection to %1: %2</source>
        <translation>No hay conexión con %1: %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The server sent the request on to another address (%1), which is not followed.</source>
        <translation>El servidor reenvió la petición a otra dirección (%1), que no se sigue.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The server moved to %1; enter that address.</source>
        <translation>El servidor se ha trasladado a %1; escriba esa dirección.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The server sent the request on too many times.</source>
        <translation>El servidor reenvió la petición demasiadas veces.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The server refused the user name or password (401).</source>
        <translation>El servidor rechazó el nombre de usuario o la contraseña (401).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The server refused access to the calendar (403).</source>
        <translation>El servidor denegó el acceso al calendario (403).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The calendar was not found on the server (404).</source>
        <translation>No se encontró el calendario en el servidor (404).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The server answered %1 to %2.</source>
        <translation>El servidor respondió %1 a %2.</translation>
    </message>
</context>
<context>
    <name>t_calendar_accessible</name>
    <message>
        <location filename="../src/app/access/t_calendar_accessible.cpp" line="+30"/>
        <source>Calendar</source>
        <translation>Calendario</translation>
    </message>
</context>
<context>
    <name>t_calendar_paint_adapter</name>
    <message>
        <location filename="../src/app/window/t_calendar_paint_adapter.cpp" line="+43"/>
        <source>The background picture %1 could not be read; the background colour is used instead.</source>
        <translation>No se pudo leer la imagen de fondo %1; se usa el color de fondo en su lugar.</translation>
    </message>
</context>
<context>
    <name>t_calendar_speech</name>
    <message>
        <location filename="../src/app/access/t_calendar_speech.cpp" line="+24"/>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>No message can be entered here: zoom in to a month or finer.</source>
        <translation>Aquí no se puede escribir ningún mensaje: acérquese hasta un mes o más.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No message can be entered here: the crosshair is between two blocks; move it a little.</source>
        <translation>Aquí no se puede escribir ningún mensaje: el punto de mira está entre dos bloques; muévalo un poco.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No message can be entered here: the block under the crosshair is too small to be drawn; zoom in.</source>
        <translation>Aquí no se puede escribir ningún mensaje: el bloque bajo el punto de mira es demasiado pequeño para dibujarse; acérquese.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No message can be entered here: the block has begun.</source>
        <translation>Aquí no se puede escribir ningún mensaje: el bloque ya ha empezado.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Message for %1</source>
        <extracomment>The edit line&apos;s name for a screen reader: %1 is the block&apos;s date, time and level.</extracomment>
        <translation>Mensaje para %1</translation>
    </message>
</context>
<context>
    <name>t_command_line</name>
    <message>
        <location filename="../src/app/start/t_command_line.cpp" line="+26"/>
        <source>Show this help and exit</source>
        <translation>Mostrar esta ayuda y salir</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show the program&apos;s version and exit</source>
        <translation>Mostrar la versión del programa y salir</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Write the messages as iCalendar to FILE (- for standard output)</source>
        <translation>Escribir los mensajes como iCalendar en ARCHIVO (- para la salida estándar)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sync the messages once with the calendar server and exit</source>
        <translation>Sincronizar los mensajes una vez con el servidor de calendario y salir</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>With --sync: the password from FILE (readable by its owner only)</source>
        <translation>Con --sync: la contraseña de ARCHIVO (que solo su propietario pueda leer)</translation>
    </message>
    <message>
        <location line="+127"/>
        <source>Usage: horavex [options]
A calendar and diary that shows time as nested blocks.

Options:
</source>
        <translation>Uso: horavex [opciones]
Un calendario y diario que muestra el tiempo como bloques anidados.

Opciones:
</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>
Qt&apos;s own options (-platform, -display, -style, -reverse, -qwindowgeometry and
the others) are taken as well.
</source>
        <translation>
También se aceptan las opciones propias de Qt (-platform, -display, -style, -reverse,
-qwindowgeometry y las demás).
</translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+47"/>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argumento inesperado «%1»</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>option &apos;--%1&apos; takes no value</source>
        <translation>la opción «--%1» no admite ningún valor</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>option &apos;--%1&apos; needs a value (%2)</source>
        <translation>la opción «--%1» necesita un valor (%2)</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>unknown option &apos;%1&apos;</source>
        <translation>opción desconocida «%1»</translation>
    </message>
</context>
<context>
    <name>t_data_file_keeper</name>
    <message>
        <location filename="../src/app/diary/t_data_file_keeper.cpp" line="+207"/>
        <source>%1

Your messages are kept in memory; Horavex writes them again at the next change and when it closes.</source>
        <translation>%1

Sus mensajes se conservan en memoria; Horavex los vuelve a escribir con el próximo cambio y al cerrarse.</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>The messages entered in this session were written to %1, since the message file could not be read at start-up and was left as it is.</source>
        <translation>Los mensajes escritos en esta sesión se guardaron en %1, ya que el archivo de mensajes no se pudo leer al iniciar y se dejó como estaba.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Another program changed the message file %1. Horavex took its new contents over and added the changes of this session to them (messages that came in: %2; messages removed there: %3).</source>
        <translation>Otro programa cambió el archivo de mensajes %1. Horavex tomó su nuevo contenido y le añadió los cambios de esta sesión (mensajes llegados: %2; mensajes eliminados allí: %3).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The clock reads %1, more than a day earlier than the last save of the message file (%2). If the clock was wrong then, messages may have expired by mistake: they are in %3, from where they can be brought back by hand.</source>
        <translation>El reloj marca %1, más de un día antes del último guardado del archivo de mensajes (%2). Si el reloj estaba mal, puede que algunos mensajes hayan caducado por error: están en %3, desde donde se pueden recuperar a mano.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The clock reads %1, more than a day earlier than the last save of the message file (%2). If the clock is wrong, messages would expire by mistake.

</source>
        <translation>El reloj marca %1, más de un día antes del último guardado del archivo de mensajes (%2). Si el reloj está mal, algunos mensajes caducarían por error.

</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 of the %2 messages have expired by this clock and would leave the message file now. Let them expire? They are moved to %3, from where they can be brought back by hand.

No keeps every message until the next start.</source>
        <translation>%1 de los %2 mensajes han caducado según este reloj y saldrían ahora del archivo de mensajes. ¿Dejar que caduquen? Se mueven a %3, desde donde se pueden recuperar a mano.

No conserva todos los mensajes hasta el próximo inicio.</translation>
    </message>
</context>
<context>
    <name>t_desktop_notifier</name>
    <message>
        <location filename="../src/app/reminders/t_desktop_notifier.cpp" line="+104"/>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
</context>
<context>
    <name>t_dialogs</name>
    <message>
        <location filename="../src/settings/expiry_days_command.cpp" line="+11"/>
        <source>Expiry Days</source>
        <translation>Días de conservación</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Enter how many days to keep old messages: </source>
        <translation>Cuántos días se conservan los mensajes antiguos: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Must be a number between 0 and 60 - please try again.</source>
        <translation>Debe ser un número entre 0 y 60 - inténtelo de nuevo.</translation>
    </message>
    <message>
        <location filename="../src/settings/t_appearance_commands.cpp" line="+43"/>
        <source>Block Color</source>
        <translation>Color de los bloques</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Crosshair Color</source>
        <translation>Color del punto de mira</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Background Color</source>
        <translation>Color del fondo</translation>
    </message>
</context>
<context>
    <name>t_find_dock</name>
    <message>
        <location filename="../src/app/find/t_find_dock.cpp" line="+21"/>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
</context>
<context>
    <name>t_find_model</name>
    <message>
        <location filename="../src/app/find/t_find_model.cpp" line="+21"/>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hour</source>
        <translation>Hora</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quarter hour</source>
        <translation>Cuarto de hora</translation>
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
        <translation>Buscar mensajes (vacío: desde ahora)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Find messages</source>
        <translation>Buscar mensajes</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Messages found</source>
        <translation>Mensajes encontrados</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>No messages from now on</source>
        <translation>Ningún mensaje desde ahora</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 message from now on</source>
        <translation>1 mensaje desde ahora</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 messages from now on</source>
        <translation>%1 mensajes desde ahora</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No messages found</source>
        <translation>No se encontró ningún mensaje</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 message found</source>
        <translation>1 mensaje encontrado</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 messages found</source>
        <translation>%1 mensajes encontrados</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Finding messages…</source>
        <translation>Buscando mensajes…</translation>
    </message>
</context>
<context>
    <name>t_font_dialog</name>
    <message>
        <location filename="../src/options/t_font_dialog.cpp" line="+42"/>
        <source>Titles Font</source>
        <translation>Fuente de los títulos</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Messages Font</source>
        <translation>Fuente de los mensajes</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>&amp;Font:</source>
        <translation>&amp;Fuente:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>C&amp;olor...</source>
        <translation>&amp;Color...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source> pt</source>
        <translation> pt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Size:</source>
        <translation>&amp;Tamaño:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Bold</source>
        <translation>&amp;Negrita</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Italic</source>
        <translation>C&amp;ursiva</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Underline</source>
        <translation>&amp;Subrayado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stri&amp;keout</source>
        <translation>Tac&amp;hado</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Style:</source>
        <translation>Estilo:</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Color</source>
        <translation>Color</translation>
    </message>
</context>
<context>
    <name>t_graphical_start</name>
    <message>
        <location filename="../src/app/start/t_graphical_start.h" line="+13"/>
        <source>Horavex needs a graphical desktop: no display could be opened (check DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM).</source>
        <translation>Horavex necesita un escritorio gráfico: no se pudo abrir ninguna pantalla (compruebe DISPLAY, WAYLAND_DISPLAY o QT_QPA_PLATFORM).</translation>
    </message>
</context>
<context>
    <name>t_help_window</name>
    <message>
        <location filename="../src/app/desktop/t_help_window.cpp" line="+31"/>
        <source>Horavex Help</source>
        <translation>Ayuda de Horavex</translation>
    </message>
</context>
<context>
    <name>t_hinter</name>
    <message>
        <location filename="../src/render/t_hinter.cpp" line="+12"/>
        <source>HINT: Try the tutorial under the Help menu!</source>
        <translation>CONSEJO: ¡pruebe el tutorial del menú Ayuda!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HINT: Click on a block to shift it to the middle.</source>
        <translation>CONSEJO: haga clic en un bloque para llevarlo al centro.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HINT: Left-click in circle to zoom in, right-click to zoom out.</source>
        <translation>CONSEJO: clic izquierdo en el círculo para acercar, clic derecho para alejar.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>HINT: To auto-zoom, hold down mouse button when zooming.</source>
        <translation>CONSEJO: para un zoom continuo, mantenga pulsado el botón del ratón al hacer zoom.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HINT: Hold down &lt;Ctrl&gt; key while clicking, to jump directly from level to level!</source>
        <translation>CONSEJO: mantenga pulsada &lt;Ctrl&gt; al hacer clic para saltar directamente de nivel en nivel.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>HINT: Hold down &lt;Shift&gt; then tap the arrow keys to shift the calendar.</source>
        <translation>CONSEJO: mantenga pulsada &lt;Mayús&gt; y pulse las flechas para desplazar el calendario.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>HINT: Hold down &lt;Shift&gt; then tap &lt;Page Up&gt; or &lt;Page Down&gt; to zoom.</source>
        <translation>CONSEJO: mantenga pulsada &lt;Mayús&gt; y pulse &lt;Re Pág&gt; o &lt;Av Pág&gt; para hacer zoom.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>HINT: Underlined title means one or more messages are hidden lower down.</source>
        <translation>CONSEJO: un título subrayado significa que hay mensajes ocultos más abajo.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>HINT: Titles showing the current date and time appear in red.</source>
        <translation>CONSEJO: los títulos de la fecha y la hora actuales aparecen en rojo.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>HINT: Read the Help file!  :-)</source>
        <translation>CONSEJO: ¡lea la ayuda!  :-)</translation>
    </message>
</context>
<context>
    <name>t_import_worker</name>
    <message>
        <location filename="../src/app/exchange/t_import_worker.cpp" line="+50"/>
        <source>Importing the iCalendar file...</source>
        <translation>Importando el archivo iCalendar...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Import iCalendar</source>
        <translation>Importar iCalendar</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>there is not enough memory to read it.</source>
        <translation>no hay memoria suficiente para leerlo.</translation>
    </message>
</context>
<context>
    <name>t_instance_server</name>
    <message>
        <location filename="../src/app/start/t_instance_server.cpp" line="+47"/>
        <source>the folder of the socket %1 does not exist</source>
        <translation>la carpeta del socket %1 no existe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is too long for a socket&apos;s name</source>
        <translation>%1 es demasiado largo para el nombre de un socket</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is in use by another program</source>
        <translation>%1 lo está usando otro programa</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 may not be made here (permission denied)</source>
        <translation>no se permite crear %1 aquí (permiso denegado)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the system has no room for the socket %1</source>
        <translation>el sistema no tiene espacio para el socket %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is not a usable socket name</source>
        <translation>%1 no es un nombre de socket utilizable</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the socket %1 could not be made</source>
        <translation>no se pudo crear el socket %1</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>it did not answer within %1 seconds</source>
        <translation>no respondió en %1 segundos</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>the program listening at %1 does not run as you</source>
        <translation>el programa que escucha en %1 no se ejecuta con su usuario</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>it did not answer as Horavex does</source>
        <translation>no respondió como lo hace Horavex</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>the program that answers on %1 runs as another user</source>
        <translation>el programa que responde en %1 se ejecuta como otro usuario</translation>
    </message>
</context>
<context>
    <name>t_log_window</name>
    <message>
        <location filename="../src/app/desktop/t_log_window.cpp" line="+26"/>
        <source>Horavex Log</source>
        <translation>Registro de Horavex</translation>
    </message>
</context>
<context>
    <name>t_mess_file</name>
    <message>
        <location filename="../src/messages/t_mess_file.cpp" line="+303"/>
        <source>The message file %1 cannot be read (%2). No messages were loaded, and the file will not be replaced when Horavex closes.</source>
        <translation>No se puede leer el archivo de mensajes %1 (%2). No se cargó ningún mensaje y el archivo no se reemplazará cuando Horavex se cierre.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>The backup file %1 could not be written (%2). Expired messages stay in the message file until a backup can be made.</source>
        <translation>No se pudo escribir la copia de seguridad %1 (%2). Los mensajes caducados permanecen en el archivo de mensajes hasta que se pueda hacer una copia.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The expired messages could not be added to %1 (%2). They stay in the message file until they can be.</source>
        <translation>No se pudieron añadir los mensajes caducados a %1 (%2). Permanecen en el archivo de mensajes hasta que se pueda.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>The message file %1 cannot be read (%2).</source>
        <translation>No se puede leer el archivo de mensajes %1 (%2).</translation>
    </message>
    <message>
        <location line="+127"/>
        <location line="+61"/>
        <source>The messages could not be saved to %1 (%2). No message file was written.</source>
        <translation>No se pudieron guardar los mensajes en %1 (%2). No se escribió ningún archivo de mensajes.</translation>
    </message>
    <message>
        <location line="-50"/>
        <source>The messages were not saved: the message file %1 could not be read at start-up and still cannot be read (%2), so it is left as it is. Mend or remove it, then close Horavex again.</source>
        <translation>Los mensajes no se guardaron: el archivo de mensajes %1 no se pudo leer al iniciar y sigue sin poder leerse (%2), así que se deja como está. Repárelo o elimínelo y vuelva a cerrar Horavex.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The messages were not saved: %1 is not a regular file, so it is left as it is.</source>
        <translation>Los mensajes no se guardaron: %1 no es un archivo normal, así que se deja como está.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The messages were not saved: %1 is a symbolic link to a missing file, so it is left as it is.</source>
        <translation>Los mensajes no se guardaron: %1 es un enlace simbólico a un archivo que no existe, así que se deja como está.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The messages were not saved: %1 is read-only, so it is left as it is. Make it writable to keep the messages of this session.</source>
        <translation>Los mensajes no se guardaron: %1 es de solo lectura, así que se deja como está. Hágalo modificable para conservar los mensajes de esta sesión.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>The messages could not be saved to %1 (%2). The file keeps its previous contents.</source>
        <translation>No se pudieron guardar los mensajes en %1 (%2). El archivo conserva su contenido anterior.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>The messages entered in this session could not be written to %1 (%2).</source>
        <translation>No se pudieron escribir en %1 los mensajes escritos en esta sesión (%2).</translation>
    </message>
</context>
<context>
    <name>t_mess_journal</name>
    <message>
        <location filename="../src/messages/t_mess_journal.cpp" line="+269"/>
        <source>The latest changes could not be written to %1 (%2).</source>
        <translation>No se pudieron escribir los últimos cambios en %1 (%2).</translation>
    </message>
    <message>
        <location line="+175"/>
        <source>%1 cannot be read (%2).</source>
        <translation>No se puede leer %1 (%2).</translation>
    </message>
</context>
<context>
    <name>t_message_loader</name>
    <message>
        <location filename="../src/app/diary/t_message_loader.cpp" line="+45"/>
        <source>The messages could not be read: %1</source>
        <translation>No se pudieron leer los mensajes: %1</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>%1 line of %2 could not be read as messages. They are kept unchanged and written back at the end of the data file when Horavex closes.</source>
        <translation>%1 línea de %2 no se pudo leer como mensaje. Se conserva sin cambios y se vuelve a escribir al final del archivo de datos cuando Horavex se cierra.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 lines of %2 could not be read as messages. They are kept unchanged and written back at the end of the data file when Horavex closes.</source>
        <translation>%1 líneas de %2 no se pudieron leer como mensajes. Se conservan sin cambios y se vuelven a escribir al final del archivo de datos cuando Horavex se cierra.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 expired message was moved to %2.</source>
        <translation>%1 mensaje caducado se movió a %2.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 expired messages were moved to %2.</source>
        <translation>%1 mensajes caducados se movieron a %2.</translation>
    </message>
</context>
<context>
    <name>t_profile_file</name>
    <message>
        <location filename="../src/platform/t_profile_file.cpp" line="+161"/>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
</context>
<context>
    <name>t_program_ending</name>
    <message>
        <location filename="../src/app/start/t_program_ending.cpp" line="+72"/>
        <location line="+28"/>
        <source>ending without the messages saved</source>
        <translation>fin sin haber guardado los mensajes</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>the connection to the display was lost; ending</source>
        <translation>se perdió la conexión con la pantalla; el programa termina</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>could not save at the session manager&apos;s request</source>
        <translation>no se pudo guardar a petición del gestor de sesiones</translation>
    </message>
</context>
<context>
    <name>t_program_files</name>
    <message>
        <location filename="../src/platform/t_program_files.cpp" line="+74"/>
        <source>The folder %1 cannot be made (%2).</source>
        <translation>No se puede crear la carpeta %1 (%2).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The folder %1 cannot be made (a file of that name is in the way).</source>
        <translation>No se puede crear la carpeta %1 (lo impide un archivo con ese nombre).</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Horavex cannot write to its folder %1: its messages and settings were copied, and changes are kept in %2 from now on.</source>
        <translation>Horavex no puede escribir en su carpeta %1: sus mensajes y ajustes se copiaron, y a partir de ahora los cambios se guardan en %2.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Horavex cannot write to its folder %1: its messages and settings were copied, and changes are kept in %2 and %3 from now on.</source>
        <translation>Horavex no puede escribir en su carpeta %1: sus mensajes y ajustes se copiaron, y a partir de ahora los cambios se guardan en %2 y %3.</translation>
    </message>
    <message>
        <location line="+118"/>
        <source>The file %1 could not be moved to %2 (%3).</source>
        <translation>No se pudo mover el archivo %1 a %2 (%3).</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The file %1 could not be copied to %2 (%3).</source>
        <translation>No se pudo copiar el archivo %1 a %2 (%3).</translation>
    </message>
</context>
<context>
    <name>t_reminders</name>
    <message>
        <location filename="../src/app/reminders/t_reminders.cpp" line="+54"/>
        <source>%1 (hour)</source>
        <extracomment>A reminder&apos;s title: %1 is the hour&apos;s date and time.</extracomment>
        <translation>%1 (hora)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 (quarter hour)</source>
        <extracomment>A reminder&apos;s title: %1 is the quarter hour&apos;s date and time.</extracomment>
        <translation>%1 (cuarto de hora)</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>REMINDER: %1 - %2</source>
        <translation>RECORDATORIO: %1 - %2</translation>
    </message>
</context>
<context>
    <name>t_spoken_words</name>
    <message>
        <location filename="../src/app/access/qt_spoken_words.cpp" line="+86"/>
        <source>{month} {year}</source>
        <translation>{month} de {year}</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>{date}, {time}</source>
        <translation>{date}, {time}</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>year</source>
        <translation>año</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>month</source>
        <translation>mes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>day</source>
        <translation>día</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>hour</source>
        <translation>hora</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>quarter hour</source>
        <translation>cuarto de hora</translation>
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
        <translation>Mensaje: {text}</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 more message inside.</source>
        <translation>1 mensaje más dentro.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>{n} more messages inside.</source>
        <translation>{n} mensajes más dentro.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 message inside.</source>
        <translation>1 mensaje dentro.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>{n} messages inside.</source>
        <translation>{n} mensajes dentro.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Messages inside.</source>
        <translation>Mensajes dentro.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No block under the crosshair.</source>
        <translation>Ningún bloque bajo el punto de mira.</translation>
    </message>
</context>
<context>
    <name>t_sync_controller</name>
    <message>
        <location filename="../src/app/sync/t_sync_controller.cpp" line="+41"/>
        <source>The sync was stopped.</source>
        <translation>Se detuvo la sincronización.</translation>
    </message>
    <message>
        <location line="+28"/>
        <location line="+134"/>
        <source>The messages are not read yet.</source>
        <translation>Los mensajes aún no se han leído.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No calendar is set up for sync.</source>
        <translation>No hay ningún calendario configurado para sincronizar.</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>No password is kept for the calendar; enter it in Options &gt; Sync....</source>
        <translation>No se guarda ninguna contraseña para el calendario; escríbala en Opciones &gt; Sincronización....</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Synced %1</source>
        <translation>Sincronizado a las %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Sync: offline, 1 change waiting</source>
        <translation>Sincronización: sin conexión, 1 cambio pendiente</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sync: offline, %1 changes waiting</source>
        <translation>Sincronización: sin conexión, %1 cambios pendientes</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sync: %1</source>
        <translation>Sincronización: %1</translation>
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
        <translation>Estos mensajes se cambiaron aquí y en el servidor desde la última sincronización; se conservan ambos textos:
%1</translation>
    </message>
</context>
<context>
    <name>t_sync_dialog</name>
    <message>
        <location filename="../src/app/sync/t_sync_dialog.cpp" line="+27"/>
        <source>Sync</source>
        <translation>Sincronización</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Address:</source>
        <translation>&amp;Dirección:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;User name:</source>
        <translation>&amp;Nombre de usuario:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Password:</source>
        <translation>C&amp;ontraseña:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Allow an &amp;unencrypted connection</source>
        <translation>Permitir una conexión sin ci&amp;frar</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Find calendars</source>
        <translation>&amp;Buscar calendarios</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Calendar:</source>
        <translation>&amp;Calendario:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Make a new one named Horavex</source>
        <translation>C&amp;rear uno nuevo llamado Horavex</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Sync the messages with this calendar</source>
        <translation>&amp;Sincronizar los mensajes con este calendario</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Sync &amp;now</source>
        <translation>Sincronizar &amp;ahora</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Looking for calendars...</source>
        <translation>Buscando calendarios...</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The account holds no calendar for events yet.</source>
        <translation>La cuenta aún no tiene ningún calendario para eventos.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 calendar found.</source>
        <translation>1 calendario encontrado.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 calendars found.</source>
        <translation>%1 calendarios encontrados.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The calendar &quot;Horavex&quot; was made.</source>
        <translation>Se creó el calendario «Horavex».</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Syncing...</source>
        <translation>Sincronizando...</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Both sides are in step.</source>
        <translation>Ambos lados están al día.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Not synced in this run yet.</source>
        <translation>Aún no se ha sincronizado en esta sesión.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Last sync: %1</source>
        <translation>Última sincronización: %1</translation>
    </message>
</context>
<context>
    <name>t_sync_secrets</name>
    <message>
        <location filename="../src/app/sync/t_sync_secrets.cpp" line="+37"/>
        <source>No secret store answered (%1); the password is kept for this run only.</source>
        <translation>No respondió ningún llavero (%1); la contraseña se guarda solo para esta sesión.</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+19"/>
        <location line="+9"/>
        <source>no answer</source>
        <translation>sin respuesta</translation>
    </message>
</context>
<context>
    <name>t_top_level_block</name>
    <message>
        <location filename="../src/render/t_top_level_block.cpp" line="+28"/>
        <source>Years</source>
        <translation>Años</translation>
    </message>
</context>
<context>
    <name>unusable_lock_text</name>
    <message>
        <location filename="../src/app/start/unusable_lock_text.cpp" line="+21"/>
        <source>%1 is a folder. Remove or rename it, and start Horavex again.</source>
        <translation>%1 es una carpeta. Elimínela o cámbiele el nombre, y vuelva a iniciar Horavex.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is a symbolic link. Remove it (Horavex makes the file itself), and start Horavex again.</source>
        <translation>%1 es un enlace simbólico. Elimínelo (Horavex crea el archivo por sí mismo), y vuelva a iniciar Horavex.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 is not a plain file. Remove or rename it, and start Horavex again.</source>
        <translation>%1 no es un archivo normal. Elimínelo o cámbiele el nombre, y vuelva a iniciar Horavex.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 belongs to another user, who could keep you from starting Horavex. Remove it (or have it removed), and start Horavex again.</source>
        <translation>%1 pertenece a otro usuario, que podría impedirle iniciar Horavex. Elimínelo (o haga que lo eliminen), y vuelva a iniciar Horavex.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The folder %1 does not exist, or is not a folder. If horavex.dat is a link, it may point into a folder that is missing: make the folder or mend the link, and start Horavex again.</source>
        <translation>La carpeta %1 no existe o no es una carpeta. Si horavex.dat es un enlace, puede que apunte a una carpeta que falta: cree la carpeta o repare el enlace, y vuelva a iniciar Horavex.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 could not be opened and locked: %2. Check that you may write in %3, and start Horavex again.</source>
        <translation>No se pudo abrir y bloquear %1: %2. Compruebe que puede escribir en %3, y vuelva a iniciar Horavex.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Horavex cannot lock its files in %1, so it could not keep another copy of Horavex from changing them at the same time. It ends without reading or writing them.</source>
        <translation>Horavex no puede bloquear sus archivos en %1, así que no podría impedir que otra copia de Horavex los cambiara al mismo tiempo. Termina sin leerlos ni escribirlos.</translation>
    </message>
</context>
</TS>
