# The Debian package, made by CPack from the install rules (scripts/package.sh):
# zephlet_VERSION_ARCH.deb, its library dependencies computed by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zephlet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zephlet developers <zephlet@zephlet.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animated characters that walk about on the desktop")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Sound: GStreamer's plugins and the PulseAudio output; MIDI music through the FluidSynth
# plugin (in the bad plugins) with a General MIDI soundfont.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-pulseaudio, timgm6mb-soundfont | fluid-soundfont-gm")
# The body of the description; CPack puts the summary line ahead of it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Zephlet shows a desktop character: an animated figure in a borderless,
always-on-top window shaped like the figure, that walks, bounces, falls,
circles or follows the mouse about the screen, with a greeting, a sound effect,
background music and a popup menu of small desktop utilities.

It plays character files (.zephlet), which hold nothing that runs, and the
character of Windows and Linux player programs without running them. It opens
character files on a double click and leaves programs to their own handlers.
zephlet-pack makes characters from an animated GIF and a settings file.")
include(CPack)
