# Sourced by the web scripts: emcc at -O2 and above loads Debian's node modules (acorn, terser).
if [ -z "${NODE_PATH:-}" ]; then
  NODE_PATH="$(dirname "$(dpkg -L node-acorn 2>/dev/null | grep -m1 -E "/(node_modules|nodejs)/acorn$" || echo /usr/share/nodejs/acorn)")"
  export NODE_PATH
fi
