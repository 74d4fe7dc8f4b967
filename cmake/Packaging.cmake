# The Debian package of what the install rules put in place: `scripts/package.sh` builds it from
# the package preset, and `scripts/check-package.sh` installs, runs and removes it on a fresh
# Debian 12 root.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessarine)
set(CPACK_PACKAGE_VENDOR "The Tessarine contributors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "workbench for fine-tuning language models")
set(CPACK_PACKAGE_DESCRIPTION
  "Tessarine is a desktop workbench for fine-tuning large language models on
one's own machine. It prepares every setting of a run, starts the training in
the Python environment of the user's choice and shows its console and metrics
live; it generates synthetic SFT and DPO data, keeps a history of runs with
resume from a checkpoint and uploads to the Hugging Face Hub.

This package ships small stand-ins, written in plain Python 3, for the real
fine-tuning package and its scripts: they print made-up metrics and train
nothing.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(TESSARINE_PACKAGE_MAINTAINER "The Tessarine contributors" CACHE STRING
  "The Maintainer field of the Debian package: a name and an address")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TESSARINE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/data/prerm)
# The libraries come from the programs themselves; what the application loads or starts by name
# no linker sees: the Python that runs every job, and the keyring library that QtKeychain opens
# at run time (without it secrets are never stored).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "python3, libsecret-1-0")
# A native Wayland window; venv for the environments Settings creates; certificates for the Hub
# and the providers; xdg-open to open a run folder; ssh for jobs on other machines. Each is missed
# with a message, not a fault.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "qt6-wayland, python3-venv, ca-certificates, xdg-utils, openssh-client")

include(CPack)
