# Sourced by the other scripts: installs, from Debian's packages, whatever of the build is missing.

# Installs the Debian packages named, as root or through sudo.
instalar() {
  echo "installing: $*"
  local como=()
  [ "$(id -u)" -eq 0 ] || como=(sudo)
  "${como[@]}" apt-get update -qq && "${como[@]}" apt-get install -y -qq "$@" >/dev/null
}

precisa=()
command -v cmake >/dev/null 2>&1 || precisa+=(cmake)
command -v g++ >/dev/null 2>&1 || precisa+=(g++)
command -v make >/dev/null 2>&1 || precisa+=(make)
[ -f /usr/include/gtest/gtest.h ] || precisa+=(libgtest-dev)
# help2man writes the manual page from dominante --help.
command -v help2man >/dev/null 2>&1 || precisa+=(help2man)
# Graphviz renders desenhar's DOT, and its test checks that DOT with dot.
command -v dot >/dev/null 2>&1 || precisa+=(graphviz)
# CBC solves the integer programs of the lower bounds (src/bounds/); pkg-config finds it.
command -v pkg-config >/dev/null 2>&1 || precisa+=(pkg-config)
[ -f /usr/include/coin/CbcModel.hpp ] || precisa+=(coinor-libcbc-dev)
# Python's json module reads the program's JSON output back in its tests.
[ -x /usr/bin/python3 ] || precisa+=(python3)
# The Python module: pybind11 and Python's headers build it; its tests use networkx under pytest,
# all for Debian's /usr/bin/python3.
for pacote in pybind11-dev python3-dev python3-networkx python3-pytest; do
  dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null | grep -q 'ok installed' || precisa+=("$pacote")
done
[ ${#precisa[@]} -eq 0 ] || instalar "${precisa[@]}"
