# SPDX-FileCopyrightText: 2026 Tankverzehr developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs at install time, so that the menu entry names the prefix actually installed to, also when
# it is given only then (cmake --install --prefix). Writes the entry into the build folder and
# installs it from there; file(INSTALL) honours DESTDIR and records the file in the manifest.
set(program "${CMAKE_INSTALL_PREFIX}/tankverzehr")

# A program is always quoted in Exec, which a desktop entry allows for any path and which keeps
# blanks and other reserved characters in it; inside the quotes ", `, $ and \ are escaped with a backslash, and the backslashes
# are then doubled once more because the value itself is a string with escapes. A "%" would start
# a field code and is written twice.
function(tankverzehr_exec_quoted path result)
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${path}")
    string(REPLACE "\\" "\\\\" quoted "${quoted}")
    string(REPLACE "%" "%%" quoted "${quoted}")
    set(${result} "\"${quoted}\"" PARENT_SCOPE)
endfunction()

tankverzehr_exec_quoted("${program}" desktop_exec)
string(REPLACE "\\" "\\\\" desktop_try_exec "${program}")
# The data window installed beside the program: an entry of its own, and the program's action
# "Daten sichern, prüfen, aus- und einlesen" starts it.
set(window "${CMAKE_INSTALL_PREFIX}/tankverzehr-datenfenster")
tankverzehr_exec_quoted("${window}" desktop_window_exec)
string(REPLACE "\\" "\\\\" desktop_window_try_exec "${window}")

configure_file("${desktop_source}" "${desktop_binary}" @ONLY)
configure_file("${window_desktop_source}" "${window_desktop_binary}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${desktop_binary}" "${window_desktop_binary}")
