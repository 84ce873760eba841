#version 120
// What the noise programs share, put before each of them when it is compiled
// (see tools/check_shaders.sh). Textureless noise after Stefan Gustavson and
// Ian McEwan (MIT licence): lattice points are hashed with the permutation
// polynomial (34x + 10)x modulo 289, one coordinate after the other.
uniform sampler1D tex;
uniform int gray = 0;
uniform vec4 off = vec4(0.0, 0.0, 0.0, 0.0);
uniform vec4 scale = vec4(1.0, 1.0, 1.0, 1.0);

float mod289(float x)
{
    return x - floor(x / 289.0) * 289.0;
}

float permute(float x)
{
    return mod289((34.0 * x + 10.0) * x);
}

// First-order Taylor approximation of 1 / sqrt(r) around the gradients' lengths.
float taylorInvSqrt(float r)
{
    return 1.79284291400159 - 0.85373472095314 * r;
}

// gray 0: the palette colour at f (the texture repeats); gray 1: floor(f * 65536)
// spread over the red, green and blue bytes for the off-screen render.
vec4 outputColor(float f)
{
    if (gray == 0)
        return texture1D(tex, f);
    float v = f * 65536.0;
    float r = floor(v / 65536.0);
    float g = floor((v - r * 65536.0) / 256.0);
    float b = floor(v - r * 65536.0 - g * 256.0);
    return vec4(r / 255.0, g / 255.0, b / 255.0, 1.0);
}
