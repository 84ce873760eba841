// Classic Perlin noise in 2D with the quintic fade.
// The hashing, off and scale come from noise_prelude.glsl, outputColor from
// output_prelude.glsl.

// Gradient at a lattice point: 41 points on a line folded onto a diamond.
vec2 latticeGradient(vec2 corner)
{
    float h = permute(permute(corner.x) + corner.y);
    float gx = fract(h / 41.0) * 2.0 - 1.0;
    float gy = abs(gx) - 0.5;
    gx -= floor(gx + 0.5);
    vec2 g = vec2(gx, gy);
    return g * taylorInvSqrt(dot(g, g));
}

vec2 fade(vec2 t)
{
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

float classicNoise(vec2 p)
{
    vec2 low = floor(p);
    vec2 i0 = vec2(mod289(low.x), mod289(low.y));
    vec2 i1 = vec2(mod289(low.x + 1.0), mod289(low.y + 1.0));
    vec2 f0 = fract(p);
    vec2 f1 = f0 - 1.0;
    float n00 = dot(latticeGradient(vec2(i0.x, i0.y)), vec2(f0.x, f0.y));
    float n10 = dot(latticeGradient(vec2(i1.x, i0.y)), vec2(f1.x, f0.y));
    float n01 = dot(latticeGradient(vec2(i0.x, i1.y)), vec2(f0.x, f1.y));
    float n11 = dot(latticeGradient(vec2(i1.x, i1.y)), vec2(f1.x, f1.y));
    vec2 t = fade(f0);
    return 2.3 * mix(mix(n00, n10, t.x), mix(n01, n11, t.x), t.y);
}

void main()
{
    vec2 st = gl_TexCoord[0].st;
    vec2 p = vec2(st.s * scale.x + off.x, st.t * scale.y + off.y);
    gl_FragColor = outputColor(min(classicNoise(p) * 0.5 + 0.5, 1.0));
}
