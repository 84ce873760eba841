#!/usr/bin/env bash
# Compiles every generator program with glslangValidator as the program hands
# it to OpenGL (GenImageWidget::fragmentProgram joins them): each fragment
# program after output_prelude.glsl, the noise programs (NoiseWidget) after
# noise_prelude.glsl too, the vertex program on its own.
# Run: tools/check_shaders.sh [shader folder]; exits non-zero at the first failure.
set -euo pipefail
folder=${1:-$(cd "$(dirname "$0")/.." && pwd)/src/res/shader}

program() {
  case "$(basename "$1" .glsl)" in
    *_vshader) cat "$1" ;;
    cellular2D | cellular3D | classicnoise2D | classicnoise3D | noise2D | noise3D)
      cat "$folder/output_prelude.glsl" "$folder/noise_prelude.glsl" "$1" ;;
    *) cat "$folder/output_prelude.glsl" "$1" ;;
  esac
}

for shader in "$folder"/*.glsl; do
  case "$shader" in *_prelude.glsl) continue ;; esac
  stage=frag
  case "$shader" in *_vshader.glsl) stage=vert ;; esac
  if ! program "$shader" | glslangValidator --stdin -S "$stage" >/dev/null; then
    echo "$shader:" >&2
    program "$shader" | glslangValidator --stdin -S "$stage" >&2 || true
    exit 1
  fi
done
