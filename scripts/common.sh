# Shared by scripts/start and scripts/check: installs the Debian packages that are missing and
# configures and builds one build folder. Sourced, not run.
set -euo pipefail

VENTORIX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

ventorix_packages_build=(cmake ninja-build g++ pkg-config qt6-base-dev libx11-dev libcsv-dev libgmp-dev
                         libzip-dev libexpat1-dev libxlsxwriter-dev
                         fonts-liberation)
# dpkg-dev and file: cpack's Debian generator reads the built program's library needs with them.
# dbus, at-spi2-core and python3-pyatspi: the schedule window read through the accessibility bus.
ventorix_packages_test=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
                        clang-format xvfb xauth desktop-file-utils appstream dpkg-dev file poppler-utils
                        dbus at-spi2-core python3-pyatspi)

# Installs the named packages that are not installed yet; does nothing when all are.
ventorix_install() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

# ventorix_build FOLDER [cmake options...]: configures once, then builds what changed.
ventorix_build() {
  local folder="$VENTORIX_ROOT/build/$1"
  shift
  cmake -S "$VENTORIX_ROOT" -B "$folder" -G Ninja "$@" >/dev/null
  cmake --build "$folder" --parallel "$(nproc)"
}
