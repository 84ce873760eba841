// Cellular (Worley) noise F1 in 2D: the distance to the nearest feature point,
// one per cell jittered around the cell's centre, searched in 3 x 3 cells.
// The hashing, off and scale come from noise_prelude.glsl, outputColor from
// output_prelude.glsl.

const float JITTER = 1.0;

float cellular(vec2 p)
{
    vec2 cell = vec2(mod289(floor(p.x)), mod289(floor(p.y)));
    vec2 inside = fract(p);
    float nearest = 1.0e9;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            float h = permute(permute(cell.x + float(i)) + cell.y + float(j));
            // Jitter from the hash in 7 x 7 steps, centred by 3/7.
            vec2 jitter = vec2(fract(h / 7.0), mod(floor(h / 7.0), 7.0) / 7.0) - 3.0 / 7.0;
            vec2 d = inside - vec2(float(i) + 0.5, float(j) + 0.5) + JITTER * jitter;
            nearest = min(nearest, dot(d, d));
        }
    }
    return sqrt(nearest);
}

void main()
{
    vec2 st = gl_TexCoord[0].st;
    vec2 p = vec2(st.s * scale.x + off.x, st.t * scale.y + off.y);
    gl_FragColor = outputColor(min(cellular(p), 1.0));
}
