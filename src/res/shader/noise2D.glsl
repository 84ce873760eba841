#version 120
// Simplex noise in 2D.
// Textureless noise after Stefan Gustavson and Ian McEwan (MIT licence):
// lattice points are hashed with the permutation polynomial (34x + 10)x
// modulo 289, one coordinate after the other.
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

// One corner's share: a radial falloff times the dot product with the
// corner's gradient, taken from 41 points on a line folded onto a diamond.
float cornerShare(vec2 x, float h)
{
    float m = max(0.5 - dot(x, x), 0.0);
    m = m * m;
    m = m * m;
    float gx = 2.0 * fract(h / 41.0) - 1.0;
    float gy = abs(gx) - 0.5;
    gx -= floor(gx + 0.5);
    // Normalise the gradient with the Taylor approximation of 1 / sqrt(r).
    m *= 1.79284291400159 - 0.85373472095314 * (gx * gx + gy * gy);
    return m * (gx * x.x + gy * x.y);
}

float simplexNoise(vec2 v)
{
    const float SKEW = 0.366025403784439; // (sqrt(3) - 1) / 2
    const float UNSKEW = 0.211324865405187; // (3 - sqrt(3)) / 6
    vec2 i = floor(v + (v.x + v.y) * SKEW);
    vec2 x0 = v - i + (i.x + i.y) * UNSKEW;
    vec2 i1 = x0.x > x0.y ? vec2(1.0, 0.0) : vec2(0.0, 1.0);
    vec2 x1 = x0 - i1 + UNSKEW;
    vec2 x2 = x0 - 1.0 + 2.0 * UNSKEW;
    i = vec2(mod289(i.x), mod289(i.y));
    float h0 = permute(permute(i.y) + i.x);
    float h1 = permute(permute(i.y + i1.y) + i.x + i1.x);
    float h2 = permute(permute(i.y + 1.0) + i.x + 1.0);
    return 130.0 * (cornerShare(x0, h0) + cornerShare(x1, h1) + cornerShare(x2, h2));
}

void main()
{
    vec2 st = gl_TexCoord[0].st;
    vec2 p = vec2(st.s * scale.x + off.x, st.t * scale.y + off.y);
    gl_FragColor = outputColor(min(simplexNoise(p) * 0.5 + 0.5, 1.0));
}
