# Installation: the program and its folder files in one private folder, a
# relative link in bin/, and the desktop's files under share/. Then a Debian
# package of it.

include(GNUInstallDirs)
set(DEPURIS_CARTELLA_PROGRAMMA lib/depuris CACHE STRING
  "Program folder under the prefix: the executable, its desktop and PDF modules, its default project, logo and icons")

install(TARGETS depuris RUNTIME DESTINATION ${DEPURIS_CARTELLA_PROGRAMMA})
install(TARGETS depuris_modulo_desktop depuris_modulo_pdf LIBRARY DESTINATION ${DEPURIS_CARTELLA_PROGRAMMA}/moduli)
install(FILES data/Inizia.drs ${CMAKE_BINARY_DIR}/logo.png DESTINATION ${DEPURIS_CARTELLA_PROGRAMMA})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icone DESTINATION ${DEPURIS_CARTELLA_PROGRAMMA})
install(FILES docs/guida/guida.html DESTINATION ${DEPURIS_CARTELLA_PROGRAMMA}/doc/guida)
install(FILES ${DEPURIS_IMMAGINI_GUIDA} DESTINATION ${DEPURIS_CARTELLA_PROGRAMMA}/doc)

# The program finds its folder from the real executable, so the link may
# point anywhere; relative, it survives a staged install and a package.
file(RELATIVE_PATH DEPURIS_DESTINAZIONE_LINK /${CMAKE_INSTALL_BINDIR} /${DEPURIS_CARTELLA_PROGRAMMA}/depuris)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/collegamento)
file(CREATE_LINK ${DEPURIS_DESTINAZIONE_LINK} ${CMAKE_BINARY_DIR}/collegamento/depuris SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/collegamento/depuris DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY ${CMAKE_BINARY_DIR}/icone/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${DEPURIS_VOCI}/${DEPURIS_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DEPURIS_VOCI}/${DEPURIS_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${DEPURIS_VOCI}/${DEPURIS_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The licence, in the machine-readable form Debian reads: GPL-3.0-or-later,
# its text the system's own copy (LICENSE in the source holds it too).
install(FILES data/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/depuris)

# cpack -G DEB in the build folder: depuris_<version>_<arch>.deb. Libraries
# come from dpkg-shlibdeps; what Qt loads at run time is named here: the
# window-system plugins and the fonts the forms substitute. The type, entry
# and icon caches are refreshed by the triggers of the Debian packages that
# own them, so the package needs no scripts of its own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME depuris)
set(CPACK_PACKAGE_VENDOR Depuris)
set(CPACK_PACKAGE_CONTACT "Depuris <depuris@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Progettazione di impianti di depurazione a fanghi attivi")
set(CPACK_PACKAGE_DESCRIPTION
  "Dimensiona le vasche di un impianto a fanghi attivi a ogni modifica dei dati,
con due metodi affiancati per la predenitrificazione e nitrificazione e per la
rimozione del solo substrato carbonioso; progetti in file .drs, relazione come
documento Word o PDF.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils, shared-mime-info")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
