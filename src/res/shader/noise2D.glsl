// Simplex noise in 2D.
// The hashing, off and scale come from noise_prelude.glsl, outputColor from
// output_prelude.glsl.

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
    m *= taylorInvSqrt(gx * gx + gy * gy);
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
