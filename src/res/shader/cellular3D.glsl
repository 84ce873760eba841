// Cellular (Worley) noise F1 in 3D: the distance to the nearest feature point,
// one per cell jittered around the cell's centre, searched in 3 x 3 x 3 cells.
// The hashing, off and scale come from noise_prelude.glsl, outputColor from
// output_prelude.glsl.

const float JITTER = 1.0;

float cellular(vec3 p)
{
    vec3 cell = vec3(mod289(floor(p.x)), mod289(floor(p.y)), mod289(floor(p.z)));
    vec3 inside = fract(p);
    float nearest = 1.0e9;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            for (int k = -1; k <= 1; ++k) {
                float h = permute(permute(permute(cell.x + float(i)) + cell.y + float(j)) + cell.z + float(k));
                // Jitter from the hash: x and y in 7 x 7 steps centred by 3/7,
                // z in steps of 1/6 centred by 5/12.
                vec3 jitter = vec3(fract(h / 7.0) - 3.0 / 7.0, mod(floor(h / 7.0), 7.0) / 7.0 - 3.0 / 7.0,
                    floor(h / 49.0) / 6.0 - 5.0 / 12.0);
                vec3 d = inside - vec3(float(i), float(j), float(k)) - 0.5 + JITTER * jitter;
                nearest = min(nearest, dot(d, d));
            }
        }
    }
    return sqrt(nearest);
}

void main()
{
    vec2 st = gl_TexCoord[0].st;
    vec3 p = vec3(st.s * scale.x + off.x, st.t * scale.y + off.y, off.z);
    gl_FragColor = outputColor(min(cellular(p), 1.0));
}
