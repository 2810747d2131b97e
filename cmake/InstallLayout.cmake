# Where `cmake --install` and the package put things. GNUInstallDirs' folders, with the binary in
# "games" for distribution packages (PARKADE_GAMES_LAYOUT). The content goes to
# DATADIR/parkade, and the executable finds it from its own folder by the relative path between
# the two, so an install moved to another prefix (or unpacked under DESTDIR) still runs.
include(GNUInstallDirs)
option(PARKADE_GAMES_LAYOUT "Install the binary to <prefix>/games, as distributions ship games" OFF)
if(PARKADE_GAMES_LAYOUT)
  set(PARKADE_INSTALL_BINDIR games)
else()
  set(PARKADE_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
endif()
set(PARKADE_INSTALL_CONTENTDIR ${CMAKE_INSTALL_DATADIR}/parkade)

function(parkade_full_install_path out dir)
  if(IS_ABSOLUTE ${dir})
    set(${out} ${dir} PARENT_SCOPE)
  else()
    set(${out} ${CMAKE_INSTALL_PREFIX}/${dir} PARENT_SCOPE)
  endif()
endfunction()
parkade_full_install_path(bin_full ${PARKADE_INSTALL_BINDIR})
parkade_full_install_path(content_full ${PARKADE_INSTALL_CONTENTDIR})
file(RELATIVE_PATH PARKADE_CONTENT_FROM_EXE ${bin_full} ${content_full})
